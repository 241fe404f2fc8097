// How the window answers while its export runs: the main window is opened on the database
// the environment names (FORCAVENDAS_PROGRAM_DIR, FORCAVENDAS_DRIVE_C, FORCAVENDAS_DB_*), its
// progress gauge is asked to repaint every 10 ms and a 100 ms timer measures how late its
// ticks come, then "Exportar" is clicked with the boxes checked at start plus "16 - Pedido".
// Prints one line: the export's seconds, the repaints during it, the longest gap between
// two repaints, the 99th percentile of the gaps, and the latest tick.
//
//     bench/window-bench drives it (a generated ERP, the window under Xvfb).
#include "app/AppContext.h"
#include "app/StartUp.h"
#include "gui/ImportTab.h"
#include "gui/MessageBoxes.h"
#include "gui/ProgramFont.h"
#include "gui/RunTimer.h"
#include "gui/TfrmForcaVendas.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The times (ms since the clock started) the gauge was painted.
class PaintClock : public QObject {
public:
  PaintClock(QWidget* watched, const QElapsedTimer& clock) : clock_(clock) {
    watched->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) times.push_back(clock_.nsecsElapsed() / 1e6);
    return false;
  }
  std::vector<double> times;

private:
  const QElapsedTimer& clock_;
};

} // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setFont(fv::gui::programFont());
  QApplication::setQuitOnLastWindowClosed(false);
  fv::gui::testing::setTestMode(true, true); // a box goes to stderr, answered OK

  fv::AppContext loaded;
  fv::loadSettings(loaded);
  fv::gui::TfrmForcaVendas w(loaded.settings);
  if (!w.FormCreate()) return 1;
  for (fv::gui::RunTimer* t : {w.TimerExportacao, w.TimerImportacao, w.Timer1})
    t->setEnabled(false);
  w.show();
  fv::gui::ImportTab* aba = w.abaImportacao();
  if (QCheckBox* pedidos = aba->caixa("16")) pedidos->setChecked(true);
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < 500)
    QApplication::processEvents();

  QElapsedTimer clock;
  clock.start();
  PaintClock paints(w.Gauge1, clock);
  QTimer repaint;
  QObject::connect(&repaint, &QTimer::timeout, w.Gauge1, qOverload<>(&QWidget::update));
  repaint.start(10);
  double lastTick = 0, latest = 0;
  QTimer ticks;
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    const double now = clock.nsecsElapsed() / 1e6;
    if (lastTick > 0) latest = std::max(latest, now - lastTick - 100);
    lastTick = now;
  });
  ticks.start(100);
  while (clock.elapsed() < 300)
    QApplication::processEvents();

  const double started = clock.nsecsElapsed() / 1e6;
  aba->btnExportacao->click();
  while (w.runInProgress())
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  const double ended = clock.nsecsElapsed() / 1e6;
  const double stop = ended + 100;
  while (clock.nsecsElapsed() / 1e6 < stop)
    QApplication::processEvents();

  std::vector<double> during;
  for (double t : paints.times)
    if (t >= started && t <= ended) during.push_back(t);
  std::vector<double> gaps;
  double previous = started;
  for (double t : during) {
    gaps.push_back(t - previous);
    previous = t;
  }
  gaps.push_back(ended - previous);
  std::sort(gaps.begin(), gaps.end());
  const double p99 = gaps[std::min(gaps.size() - 1, gaps.size() * 99 / 100)];
  std::printf("export %.3f s, repaints %zu, longest gap %.1f ms, p99 gap %.1f ms, "
              "latest tick %.1f ms\n",
              (ended - started) / 1000, during.size(), gaps.back(), p99, latest);
  return 0;
}

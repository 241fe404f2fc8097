// `forcavendas import` stopped by the signals a terminal or a service manager sends: SIGHUP
// (the terminal gone) and SIGQUIT stop it as SIGTERM does, its order rolled back, its file
// kept, status 1 for the script that ran it.
#include "support/ProgramEnv.h"
#include "support/RunProgram.h"
#include "support/SampleOrders.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

TEST(ImportStop, HangupAndQuitStopAsTermDoes) {
  for (int signal : {SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal));
    fvtest::TestDatabase db;
    db.run(fvtest::kSampleOrderSeed);
    fvtest::TempDir tmp;
    fvtest::prepareProgramFolders(tmp, db.name());
    const fs::path file =
        tmp / "drive_c" / "Zelmor" / "Sincronizador" / "Arquivos" / "Buscados" / "lote.txt";
    const std::string bytes = fvtest::sampleOrderFile(90001, 300);
    fvtest::writeFile(file, bytes);

    const pid_t pid =
        fvtest::startProgram({"import", "--no-print"}, fvtest::programEnv(tmp), tmp / "err");
    for (int i = 0; i < 400 && db.scalar("select count(*) from pedido") == "0"; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    kill(pid, signal);
    EXPECT_EQ(fvtest::waitProgram(pid), 1) << "not ended by the signal itself, but by the run";
    const std::string err = fvtest::readFile(tmp / "err");
    EXPECT_NE(err.find("importação interrompida: "), std::string::npos) << err;
    EXPECT_EQ(fvtest::readFile(file), bytes) << "the file was not kept for the next run";
    EXPECT_EQ(db.scalar("select count(*) from pedido p where 3 <> (select count(*) from "
                        "pedidoitens i where i.numped = p.numped)"),
              "0");
    EXPECT_LT(std::stoi(db.scalar("select count(*) from pedido")), 300);
  }
}

} // namespace

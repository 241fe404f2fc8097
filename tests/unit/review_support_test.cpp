// The base window's support keys and their platform pieces: SHA-256, the https-only
// download, the remote-support program that starts only when it is the configured file,
// the calculator; and the login window's input rules.
#include "app/Settings.h"
#include "platform/files/WindowsPath.h"
#include "platform/system/Download.h"
#include "platform/system/Process.h"
#include "platform/system/Sha256.h"
#include "platform/text/Cp1252.h"
#include "review/LoginRules.h"
#include "support/RecordingObserver.h"
#include "support/TempDir.h"
#include "workstation/BaixarSuporteRemoto.h"
#include "workstation/BaseWindow.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

using namespace fv::review;
using namespace fv::workstation;
using fv::cp1252;
namespace fs = std::filesystem;

namespace {

TEST(Sha256, StandardVectorsAndEveryPaddingBoundary) {
  EXPECT_EQ(fv::sys::sha256Hex(""),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(fv::sys::sha256Hex("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(fv::sys::sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(fv::sys::sha256Hex("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklm"
                               "noijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu"),
            "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1");

  // A million "a" fed in uneven pieces.
  fv::sys::Sha256 sha;
  std::string million(1000000, 'a');
  for (size_t at = 0, step = 1; at < million.size(); at += step, step = step % 97 + 13)
    sha.update(std::string_view(million).substr(at, step));
  std::string hex;
  for (uint8_t b : sha.finish()) {
    char buf[3];
    std::snprintf(buf, sizeof buf, "%02x", b);
    hex += buf;
  }
  EXPECT_EQ(hex, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");

  // Lengths around the 56- and 64-byte padding edges, checked against sha256sum.
  fvtest::TempDir tmp;
  for (size_t n : {55, 56, 57, 63, 64, 65, 119, 120, 128}) {
    std::string bytes;
    for (size_t i = 0; i < n; ++i)
      bytes += static_cast<char>((i * 37 + 11) & 0xFF);
    fvtest::writeFile(tmp / "f", bytes);
    std::string cmd = "sha256sum '" + (tmp / "f").string() + "'";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    char line[128] = {};
    ASSERT_TRUE(fgets(line, sizeof line, p));
    pclose(p);
    EXPECT_EQ(fv::sys::sha256File(tmp / "f"), std::string(line, 64)) << n;
    EXPECT_EQ(fv::sys::sha256Hex(bytes), std::string(line, 64)) << n;
  }
  EXPECT_FALSE(fv::sys::sha256File(tmp / "missing"));
}

TEST(RunAndWait, ExitStatusAndNoFalseSuccess) {
  EXPECT_EQ(fv::sys::runAndWait("sh", {"-c", "exit 3"}), 3);
  EXPECT_EQ(fv::sys::runAndWait("sh", {"-c", "exit 0"}), 0);
  EXPECT_EQ(fv::sys::runAndWait("sh", {"-c", "kill -TERM $$"}), 128 + SIGTERM);
  EXPECT_EQ(fv::sys::runAndWait("no-such-program-for-this-test", {}), -1);
  // Started with SIGCHLD ignored, the kernel reaps the child unseen: its failure must not
  // read as a success.
  struct sigaction ignorar = {}, antes = {};
  ignorar.sa_handler = SIG_IGN;
  sigaction(SIGCHLD, &ignorar, &antes);
  const int status = fv::sys::runAndWait("sh", {"-c", "exit 7"});
  sigaction(SIGCHLD, &antes, nullptr);
  EXPECT_EQ(status, -1);
}

TEST(LoginInput, CaseAndLengthOfTheTwoEdits) {
  EXPECT_EQ(typedText(kValorNome, cp1252("joão da silva pereira")), cp1252("JOÃO DA SILVA P"));
  EXPECT_EQ(typedText(kValorSenha, cp1252("ABC12ÇÉXYZ")), cp1252("abc12çé"));
  EXPECT_EQ(upperCaseLogin(cp1252("àéîõüçñÿšœž ß÷µ1")), cp1252("ÀÉÎÕÜÇÑŸŠŒŽ ß÷µ1"));
  EXPECT_EQ(lowerCaseLogin(cp1252("ÀÉÎÕÜÇÑŸŠŒŽ ×1")), cp1252("àéîõüçñÿšœž ×1"));
}

// A drive C, and a desktop whose "open" handler only writes down what it was given.
class SupportKeys : public ::testing::Test {
protected:
  void SetUp() override {
    fs::create_directories(tmp / "drive_c");
    fs::create_directories(tmp / "bin");
    settings.driveC = tmp / "drive_c";
    script("xdg-open", "printf '%s\\n' \"$1\" >> '" + (tmp / "opened").string() + "'");
    oldPath = std::getenv("PATH");
    setenv("PATH", ((tmp / "bin").string() + ":" + oldPath).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", oldPath.c_str(), 1); }

  fs::path script(const std::string& name, const std::string& body) {
    fs::path p = tmp / "bin" / name;
    fvtest::writeFile(p, "#!/bin/sh\n" + body + "\n");
    chmod(p.c_str(), 0755);
    return p;
  }
  // What the desktop was asked to open; it runs detached, so wait for it a little.
  std::string opened(bool expectSomething = true) {
    for (int i = 0; i < 100 && expectSomething && !fs::exists(tmp / "opened"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return fs::exists(tmp / "opened") ? fvtest::readFile(tmp / "opened") : "";
  }

  fvtest::TempDir tmp;
  std::string oldPath;
  fv::Settings settings;
  fvtest::RecordingObserver ui;
  const std::string programa = "exe bytes of the support program";
  fs::path destino() const { return tmp / "drive_c" / "bkp" / "ATUALIZACAO" / "AA_v3.exe"; }
};

TEST_F(SupportKeys, F12WithoutSafeSettingsDownloadsNothing) {
  const std::string sha = fv::sys::sha256Hex(programa);
  const struct {
    const char* url;
    std::string sha;
  } casos[] = {{"", ""},
               {"https://example.com/aa.exe", ""},
               {"https://example.com/aa.exe", "abc123"},
               {"http://example.com/aa.exe", sha},
               {"file:///etc/passwd", sha}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.url);
    settings.supportUrl = c.url;
    settings.supportSha256 = c.sha;
    ui.messages.clear();
    EXPECT_EQ(BaixarSuporteRemoto(settings, ui), SupportResult::NaoConfigurado);
    ASSERT_EQ(ui.messages.size(), 1u); // the explanation; no question
    EXPECT_NE(ui.messages[0].text.find(cp1252("não está configurado")), std::string::npos);
  }
  EXPECT_TRUE(fs::is_directory(destino().parent_path()));
  EXPECT_FALSE(fs::exists(destino()));
  EXPECT_EQ(opened(false), "");
}

TEST_F(SupportKeys, F12AsksThenFetchesOnlyOverHttps) {
  settings.supportUrl = "https://127.0.0.1:1/AA_v3.exe"; // nothing listens there
  settings.supportSha256 = fv::sys::sha256Hex(programa);

  EXPECT_EQ(BaixarSuporteRemoto(settings, ui), SupportResult::Cancelado);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Deseja baixar o programa Ammy Admin?");
  EXPECT_EQ(ui.messages[0].buttons, fv::MessageButtons::YesNo);

  ui.messages.clear();
  ui.answers = {fv::Answer::Yes};
  EXPECT_EQ(BaixarSuporteRemoto(settings, ui), SupportResult::SemConexao);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].text, cp1252("Não há conectividade com a internet"));
  EXPECT_FALSE(fs::exists(destino()));
  EXPECT_EQ(fs::directory_iterator(destino().parent_path()), fs::directory_iterator());

  // The download itself refuses anything but https before curl runs.
  for (const char* url : {"http://127.0.0.1:1/x", "file:///etc/passwd", "ftp://h/x", "https:/"})
    EXPECT_EQ(fv::sys::downloadHttps(url, tmp / "x"), fv::sys::DownloadStatus::NotHttps) << url;
  EXPECT_FALSE(fs::exists(tmp / "x"));
}

TEST_F(SupportKeys, F12StartsOnlyTheConfiguredProgram) {
  settings.supportSha256 = fv::sys::sha256Hex(programa);
  fvtest::writeFile(destino(), programa + "tampered");
  EXPECT_EQ(BaixarSuporteRemoto(settings, ui), SupportResult::HashDiferente);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].icon, fv::MessageIcon::Warning);
  EXPECT_FALSE(fs::exists(destino()));
  EXPECT_EQ(opened(false), "");

  ui.messages.clear();
  fvtest::writeFile(destino(), programa);
  for (char& c : settings.supportSha256)
    c = static_cast<char>(std::toupper(c));
  EXPECT_EQ(BaixarSuporteRemoto(settings, ui), SupportResult::Iniciado);
  EXPECT_TRUE(ui.messages.empty()); // already there: no question, started at once
  EXPECT_EQ(opened(), destino().string() + "\n");
}

TEST_F(SupportKeys, CalculatorAndFolderLinks) {
  // Not configured: the desktop's calculator when one is installed, else plain words.
  setenv("PATH", (tmp / "bin").string().c_str(), 1);
  auto m = AbrirCalculadora(settings);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->text, cp1252("Nenhuma calculadora foi encontrada neste computador. Peça ao "
                            "responsável pelo sistema que instale uma calculadora."));
  script("galculator", "echo galculator >> '" + (tmp / "opened").string() + "'");
  script("xcalc", "echo xcalc >> '" + (tmp / "opened").string() + "'");
  EXPECT_FALSE(AbrirCalculadora(settings));
  EXPECT_EQ(opened(), "galculator\n");
  fs::remove(tmp / "opened");
  setenv("PATH", ((tmp / "bin").string() + ":" + oldPath).c_str(), 1);

  settings.calculatorProgram = "no-such-calculator-program";
  m = AbrirCalculadora(settings);
  ASSERT_TRUE(m);
  EXPECT_NE(m->text.find("no-such-calculator-program"), std::string::npos);

  settings.calculatorProgram =
      script("calc", "echo calc >> '" + (tmp / "opened").string() + "'").string();
  EXPECT_FALSE(AbrirCalculadora(settings));
  EXPECT_EQ(opened(), "calc\n");

  fs::remove(tmp / "opened");
  fs::create_directories(tmp / "drive_c" / "Zelmor" / "Sincronizador" / "Arquivos");
  EXPECT_TRUE(AbrirPastaQueContem(settings, "C:\\Zelmor\\Sincronizador\\Arquivos\\Enviar"));
  EXPECT_EQ(opened(), (tmp / "drive_c" / "Zelmor" / "Sincronizador" / "Arquivos").string() + "\n");
  EXPECT_FALSE(AbrirPastaQueContem(settings, "no-backslash"));
}

} // namespace

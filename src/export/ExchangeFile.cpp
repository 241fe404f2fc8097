#include "export/ExchangeFile.h"
#include "platform/text/Cp1252.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <signal.h>
#include <stdexcept>
#include <unistd.h>

namespace fv::exportacao {

namespace {

// The temporary file in progress, kept where a signal handler can read it without
// allocating: one per process, as only one export runs at a time.
char caminhoEmCurso[4096];
volatile std::sig_atomic_t emCurso = 0;

void marcarEmCurso(const std::filesystem::path& caminho) {
  emCurso = 0;
  const std::string& texto = caminho.native();
  if (texto.size() >= sizeof caminhoEmCurso) return;
  std::memcpy(caminhoEmCurso, texto.c_str(), texto.size() + 1);
  emCurso = 1;
}

// The pid in "<name>.<pid>-<n>.tmp" when `nome` is a temporary file of `destino`'s name.
bool pidDoTemporario(const std::string& nome, const std::string& destino, pid_t& pid) {
  if (nome.size() <= destino.size() + 1 || nome.compare(0, destino.size(), destino) != 0 ||
      nome[destino.size()] != '.' || !nome.ends_with(".tmp"))
    return false;
  std::string_view meio(nome);
  meio = meio.substr(destino.size() + 1, meio.size() - destino.size() - 5);
  const size_t traco = meio.find('-');
  if (traco == 0 || traco == std::string_view::npos || traco + 1 == meio.size()) return false;
  auto digitos = [](std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digitos(meio.substr(0, traco)) || !digitos(meio.substr(traco + 1)) || traco > 9)
    return false;
  pid = static_cast<pid_t>(std::stol(std::string(meio.substr(0, traco))));
  return pid > 0;
}

} // namespace

const char* ExchangeFile::temporarioEmCurso() {
  return emCurso ? caminhoEmCurso : nullptr;
}

void ExchangeFile::removerAbandonados(const std::filesystem::path& destino) {
  std::error_code ec;
  const std::string nomeDestino = destino.filename().string();
  for (const auto& entrada : std::filesystem::directory_iterator(destino.parent_path(), ec)) {
    pid_t pid = 0;
    if (!pidDoTemporario(entrada.path().filename().string(), nomeDestino, pid)) continue;
    // Our own pid can only be a leftover of an earlier process: this one writes one file at
    // a time and removes it. Another live process (or one we may not signal) keeps its own.
    if (pid != getpid() && (::kill(pid, 0) == 0 || errno != ESRCH)) continue;
    std::error_code erro;
    std::filesystem::remove(entrada.path(), erro);
  }
}

ExchangeFile::ExchangeFile(std::filesystem::path destino) : destino_(std::move(destino)) {
  removerAbandonados(destino_);
  // A name of our own beside the file: same folder, so the rename is atomic, and an
  // extension the synchroniser does not take for an exchange file.
  std::random_device rd;
  for (int tentativa = 0; fd_ < 0; ++tentativa) {
    std::string sufixo = ".";
    sufixo += std::to_string(getpid());
    sufixo += '-';
    sufixo += std::to_string(rd() % 1000000);
    sufixo += ".tmp";
    temporario_ = destino_;
    temporario_ += sufixo;
    marcarEmCurso(temporario_);
    fd_ = ::open(temporario_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && (errno != EEXIST || tentativa > 20)) {
      emCurso = 0;
      falhar("criar");
    }
  }
  buffer_.reserve(kLimite + 4096);
}

ExchangeFile::~ExchangeFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!publicado_) {
    std::error_code ec;
    std::filesystem::remove(temporario_, ec);
  }
  emCurso = 0;
}

void ExchangeFile::falhar(const char* acao) const {
  throw std::runtime_error(std::string(cp1252("Não foi possível ")) + acao +
                           " o arquivo de troca " + temporario_.string() + ": " +
                           std::strerror(errno));
}

void ExchangeFile::descarregar() {
  const char* p = buffer_.data();
  size_t resta = buffer_.size();
  while (resta > 0) {
    ssize_t n = ::write(fd_, p, resta);
    if (n < 0) {
      if (errno == EINTR) continue;
      falhar("gravar");
    }
    p += n;
    resta -= static_cast<size_t>(n);
  }
  buffer_.clear();
}

void ExchangeFile::Publicar() {
  descarregar();
  if (::fdatasync(fd_) != 0) falhar("descarregar no disco");
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) falhar("fechar");
  std::error_code ec;
  std::filesystem::rename(temporario_, destino_, ec);
  if (ec)
    throw std::runtime_error(cp1252("Não foi possível renomear o arquivo de troca ") +
                             temporario_.string() + " para " + destino_.string() + ": " +
                             ec.message());
  publicado_ = true;
  emCurso = 0;
}

} // namespace fv::exportacao

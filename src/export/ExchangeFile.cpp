#include "export/ExchangeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace fv::exportacao {

ExchangeFile::ExchangeFile(std::filesystem::path destino) : destino_(std::move(destino)) {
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
    fd_ = ::open(temporario_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && (errno != EEXIST || tentativa > 20)) falhar("create");
  }
  buffer_.reserve(kLimite + 4096);
}

ExchangeFile::~ExchangeFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!publicado_) {
    std::error_code ec;
    std::filesystem::remove(temporario_, ec);
  }
}

void ExchangeFile::falhar(const char* acao) const {
  throw std::runtime_error(std::string("Cannot ") + acao + " the exchange file " +
                           temporario_.string() + ": " + std::strerror(errno));
}

void ExchangeFile::descarregar() {
  const char* p = buffer_.data();
  size_t resta = buffer_.size();
  while (resta > 0) {
    ssize_t n = ::write(fd_, p, resta);
    if (n < 0) {
      if (errno == EINTR) continue;
      falhar("write");
    }
    p += n;
    resta -= static_cast<size_t>(n);
  }
  buffer_.clear();
}

void ExchangeFile::Publicar() {
  descarregar();
  if (::fdatasync(fd_) != 0) falhar("sync");
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) falhar("close");
  std::error_code ec;
  std::filesystem::rename(temporario_, destino_, ec);
  if (ec)
    throw std::runtime_error("Cannot rename the exchange file " + temporario_.string() + " to " +
                             destino_.string() + ": " + ec.message());
  publicado_ = true;
}

} // namespace fv::exportacao

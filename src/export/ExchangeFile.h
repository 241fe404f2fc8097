#pragma once
// The exchange file ForcaVenda.TXT: each field followed by "|", each record ended by
// CR LF, Windows-1252 bytes. Written through a buffer into a temporary file of the
// send folder and put in place under its own name only after the last record, so the
// synchroniser never takes a half-written file and a failed run leaves the previous
// file as it was.
#include <filesystem>
#include <string>
#include <string_view>

namespace fv::exportacao {

class ExchangeFile {
public:
  // Creates the temporary file in the folder of `destino`. Throws naming the file.
  explicit ExchangeFile(std::filesystem::path destino);
  ~ExchangeFile(); // an unpublished file is removed
  ExchangeFile(const ExchangeFile&) = delete;
  ExchangeFile& operator=(const ExchangeFile&) = delete;

  // A field text followed by "|". A field stays one field on one line whatever the
  // database holds: "|", CR, LF and NUL are written as blanks.
  void EscreverCampo(std::string_view texto) {
    acrescentarCampo(texto);
    buffer_.push_back('|');
    if (buffer_.size() >= kLimite) descarregar();
  }
  // The last field of a record that ends without "|", cleaned as any field.
  void EscreverUltimoCampo(std::string_view texto) {
    acrescentarCampo(texto);
    if (buffer_.size() >= kLimite) descarregar();
  }
  // A literal piece written as it is: a tag such as "03|", or empty fields "|||".
  void Escrever(std::string_view pedaco) {
    buffer_.append(pedaco);
    if (buffer_.size() >= kLimite) descarregar();
  }
  void FimDeRegistro() {
    buffer_.append("\r\n");
    if (buffer_.size() >= kLimite) descarregar();
  }

  // Writes what is left, syncs and closes the file, then renames it over `destino`.
  void Publicar();

  const std::filesystem::path& destino() const { return destino_; }
  // The temporary file this process is writing, or nullptr: for a signal handler, which
  // may remove it (async-signal-safe).
  static const char* temporarioEmCurso();
  // Removes the temporary files beside `destino` whose writing process is gone.
  static void removerAbandonados(const std::filesystem::path& destino);
  const std::filesystem::path& temporario() const { return temporario_; }

private:
  static constexpr size_t kLimite = 1 << 20;
  void acrescentarCampo(std::string_view texto) {
    const size_t inicio = buffer_.size();
    buffer_.append(texto);
    for (size_t i = inicio; i < buffer_.size(); ++i) {
      char& c = buffer_[i];
      if (c == '|' || c == '\r' || c == '\n' || c == '\0') c = ' ';
    }
  }
  void descarregar();
  [[noreturn]] void falhar(const char* acao) const;

  std::filesystem::path destino_;
  std::filesystem::path temporario_;
  int fd_ = -1;
  std::string buffer_;
  bool publicado_ = false;
};

} // namespace fv::exportacao

#include "import/OrderFiles.h"

#include "platform/files/PrivateFile.h"
#include "platform/files/TextFile.h"
#include "platform/files/WindowsPath.h"
#include "platform/text/TextRoutines.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <ranges>
#include <system_error>

namespace fv::importacao {

namespace fs = std::filesystem;

namespace {

bool CombinaTxt(const std::string& nome) {
  return nome.size() >= 4 && UpperCase(nome.substr(nome.size() - 4)) == ".TXT";
}

void Listar(const std::string& pasta, const fs::path& local, bool comSubpastas,
            std::vector<std::string>& saida, std::vector<std::string>* outros) {
  std::vector<std::string> nomes;
  std::error_code ec;
  for (fs::directory_iterator it(local, ec), end; !ec && it != end; it.increment(ec))
    nomes.push_back(it->path().filename().string());
  std::sort(nomes.begin(), nomes.end(), [](const std::string& a, const std::string& b) {
    std::string ua = UpperCase(a), ub = UpperCase(b);
    return ua != ub ? ua < ub : a < b;
  });
  for (const std::string& nome : nomes) {
    if (!CombinaTxt(nome)) continue;
    const std::string caminho = pasta + "\\" + nome;
    if (fs::is_directory(local / nome, ec)) {
      if (comSubpastas) Listar(caminho, local / nome, comSubpastas, saida, outros);
    } else if (!outros || fs::is_regular_file(local / nome, ec)) {
      saida.push_back(caminho);
    } else {
      outros->push_back(caminho); // a dangling link, a FIFO, a device
    }
  }
}

bool MesmosBytes(const std::string& bytes, const fs::path& arquivo) {
  auto x = files::readWholeFile(arquivo);
  return x && *x == bytes;
}

std::string NomeAlternativo(const std::string& nome, int n) {
  size_t ponto = nome.rfind('.');
  if (ponto == std::string::npos || ponto == 0) ponto = nome.size();
  return nome.substr(0, ponto) + " (" + std::to_string(n) + ")" + nome.substr(ponto);
}

} // namespace

std::optional<std::string> readOrderFile(const fs::path& arquivo, std::string& erro) {
  errno = 0;
  std::ifstream in(arquivo, std::ios::binary);
  std::string bytes;
  char bloco[1 << 16];
  while (in) {
    in.read(bloco, sizeof bloco);
    bytes.append(bloco, static_cast<size_t>(in.gcount()));
  }
  if (!in.is_open() || in.bad()) {
    erro = errno ? std::strerror(errno) : "read error";
    return std::nullopt;
  }
  return bytes;
}

std::vector<std::string> ListarArquivosPendentes(const fs::path& driveC, const std::string& pasta,
                                                 bool comSubpastas,
                                                 std::vector<std::string>* naoArquivos) {
  std::vector<std::string> saida;
  Listar(pasta, files::localPath(driveC, pasta), comSubpastas, saida, naoArquivos);
  return saida;
}

bool isComplete(const std::vector<std::string_view>& linhas) {
  // The last line that is not empty must be the end marker.
  for (std::string_view line : linhas | std::views::reverse)
    if (!line.empty()) return line == "|FIM|";
  return false;
}

std::optional<bool> endsWithEndMarker(const fs::path& arquivo, std::string& erro) {
  errno = 0;
  std::ifstream in(arquivo, std::ios::binary | std::ios::ate);
  if (!in.is_open()) {
    erro = errno ? std::strerror(errno) : "read error";
    return std::nullopt;
  }
  constexpr std::streamoff kBloco = 4096;
  std::streamoff fim = in.tellg();
  std::string cauda; // the end of the file, line breaks at its end dropped
  while (fim > 0) {
    const std::streamoff inicio = std::max<std::streamoff>(0, fim - kBloco);
    std::string bloco(static_cast<size_t>(fim - inicio), '\0');
    in.seekg(inicio);
    if (!in.read(bloco.data(), static_cast<std::streamsize>(bloco.size()))) {
      erro = errno ? std::strerror(errno) : "read error";
      return std::nullopt;
    }
    cauda = bloco + cauda;
    fim = inicio;
    while (!cauda.empty() && (cauda.back() == '\r' || cauda.back() == '\n'))
      cauda.pop_back();
    if (cauda.empty()) continue; // only line breaks so far
    const size_t quebra = cauda.find_last_of("\r\n");
    if (quebra != std::string::npos) return cauda.substr(quebra + 1) == "|FIM|";
    if (cauda.size() > 5) return false; // a last line longer than the marker
  }
  return cauda == "|FIM|";
}

BackupCopy copyToBackup(const fs::path& driveC, const std::string& bytes, const std::string& nome) {
  return keepCopy(files::localPath(driveC, kPastaBackup), bytes, nome);
}

BackupCopy keepCopy(const fs::path& pasta, const std::string& bytes, const std::string& nome) {
  BackupCopy r;
  r.caminho = pasta / nome;
  try {
    files::forcePrivateDirectories(pasta);
    for (int n = 1;; ++n) {
      const fs::path destino = files::findNoCase(pasta, n == 1 ? nome : NomeAlternativo(nome, n));
      r.caminho = destino;
      std::error_code ec;
      if (fs::exists(destino, ec)) {
        if (MesmosBytes(bytes, destino)) break;
        continue;
      }
      // Written under a temporary name and renamed, so a copy is never half there.
      fs::path parcial = destino;
      parcial += ".parcial";
      try {
        files::writePrivateFile(parcial, bytes);
        fs::rename(parcial, destino);
      } catch (...) {
        fs::remove(parcial, ec);
        throw;
      }
      break;
    }
    r.feita = true;
  } catch (const std::exception& e) {
    r.erro = e.what();
  }
  return r;
}

} // namespace fv::importacao

#include "platform/text/SystemError.h"

#include "platform/text/Cp1252.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>
#include <netdb.h>

namespace fv {

namespace {

const char* portuguese(int error) {
  switch (error) {
  case ENOENT:
    return "o arquivo ou dispositivo não existe";
  case EACCES:
  case EPERM:
    return "sem permissão de acesso";
  case EBUSY:
    return "o dispositivo está ocupado por outro programa";
  case ENODEV:
  case ENXIO:
    return "o dispositivo não está presente";
  case ENOSPC:
    return "não há espaço livre no disco";
  case EDQUOT:
    return "a cota de disco do usuário acabou";
  case EFBIG:
    return "o arquivo passou do tamanho permitido";
  case EROFS:
    return "o disco só permite leitura";
  case EISDIR:
    return "o caminho é uma pasta";
  case ENOTDIR:
    return "uma parte do caminho não é uma pasta";
  case ENAMETOOLONG:
    return "o nome é longo demais";
  case EIO:
    return "erro de entrada e saída no dispositivo";
  case ECONNREFUSED:
    return "a conexão foi recusada";
  case ETIMEDOUT:
    return "o tempo de espera se esgotou";
  case EHOSTUNREACH:
    return "o endereço não pode ser alcançado";
  case ENETUNREACH:
    return "a rede não pode ser alcançada";
  case ECONNRESET:
  case EPIPE:
    return "a conexão foi encerrada pelo outro lado";
  case EAGAIN:
    return "o dispositivo não aceitou os dados a tempo";
  case EINVAL:
    return "o dispositivo não aceita esta configuração";
  default:
    return nullptr;
  }
}

// The system's text in its own language, whatever the locale of the process.
std::string original(int error) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  return c ? strerror_l(error, c) : std::strerror(error);
}

} // namespace

std::string systemErrorText(int error) {
  const char* text = portuguese(error);
  const std::string said =
      text ? cp1252(text) : cp1252("erro do sistema número ") + std::to_string(error);
  return said + " (" + original(error) + ")";
}

std::string systemErrorText(int error, std::string_view sentence) {
  return std::string(sentence) + " (" + original(error) + ")";
}

std::string resolverErrorText(int error) {
  if (error == EAI_SYSTEM) return systemErrorText(errno);
  const char* text = nullptr;
  switch (error) {
  case EAI_NONAME:
  case EAI_NODATA:
    text = "o nome do computador não foi encontrado";
    break;
  case EAI_AGAIN:
    text = "o servidor de nomes não respondeu";
    break;
  default:
    text = "o endereço não pôde ser resolvido";
    break;
  }
  return cp1252(text) + " (" + ::gai_strerror(error) + ")";
}

} // namespace fv

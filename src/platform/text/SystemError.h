#pragma once
// A system error as the user reads it: what happened in Portuguese, then the system's own
// text in parentheses, which is what a search or a technician recognises:
// "a conexão foi recusada (Connection refused)". Windows-1252, as every core text.
#include <string>
#include <string_view>

namespace fv {

// An errno value.
std::string systemErrorText(int error);
// The same with a sentence of the caller's, where it knows more than the number says
// ("a pasta /x não existe" for ENOENT when creating a file).
std::string systemErrorText(int error, std::string_view sentence);
// A getaddrinfo() result.
std::string resolverErrorText(int error);

} // namespace fv

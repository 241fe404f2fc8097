#pragma once
#include "app/AppContext.h"
#include "export/ExportBoxes.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace fv {

// A failed export: its text names the writer and the row it was on, then the error's
// own text.
class ExportError : public std::runtime_error {
public:
  ExportError(const std::string& texto, std::string escritor, int64_t linha)
      : std::runtime_error(texto), escritor_(std::move(escritor)), linha_(linha) {}
  const std::string& escritor() const { return escritor_; }
  int64_t linha() const { return linha_; } // 0: before the writer's first row

private:
  std::string escritor_;
  int64_t linha_;
};

// The export run (btnExportacao's click): writes the exchange file ForcaVenda.TXT in the
// send folder with the record types whose boxes are checked. The file is put in place
// only after its last record; on failure the previous file stays as it was and the
// error (ExportError for a writer's failure) is thrown. Database fix-ups already made
// stay.
void executeExport(AppContext& ctx, const ExportSelection& selecao);

} // namespace fv

#pragma once
// Where a page document goes when it is printed, and the files it can be written to.
#include "app/Settings.h"
#include "platform/report/Document.h"
#include "platform/report/PrinterMode.h"
#include "printing/DocumentFace.h"

#include <filesystem>

namespace fv::printing {

// The page printer of the settings (else the CUPS default) and its mode: the keywords of
// its name decide, else `otherwise`.
PagePrinter choosePagePrinter(const Settings& settings, report::TextKeywords keywords,
                              report::PrinterMode otherwise);

// Text mode goes as a raw job of ESC/P bytes, graphic mode as a PDF job.
void printDocument(DocumentFace& face, const report::Document& document,
                   const PagePrinter& printer);

// The output a file name asks for, by its ending: ".txt" the placement list, ".prn" the
// text-mode bytes, ".pdf" graphic pages.
enum class FileOutput { PlacementList, PrinterBytes, Pdf };
bool fileOutputFor(const std::filesystem::path& file, FileOutput& output);

// Writes the document to file as its ending asks, whole or not at all (a failure leaves
// the file as it was: PublishedFile.h). Throws std::runtime_error when the ending is none
// of those or the file cannot be written.
void writeDocument(DocumentFace& face, const report::Document& document,
                   const std::filesystem::path& file);

} // namespace fv::printing

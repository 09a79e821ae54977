#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "print/Printer.h"

namespace listoutput {

// Where a printed list goes: the system's printer, or, on a system without one, a PDF file
// in the person's documents folder (DocumentsFolder) that is opened once the job is done.
struct PrintTarget {
    std::unique_ptr<print::Printer> printer;
    QString pdfPath;  // empty when the output goes to a printer
};

using PrinterFactory = std::function<PrintTarget(const QString& title)>;

PrintTarget OpenPrintTarget(const QString& title);

// Where the person's own files from the lists go: the documents folder, or the home folder
// when there is none. Never the program folder, which holds the delivered files (read-only
// once installed, gone with the build folder).
QString DocumentsFolder();

// Replaces how print targets are made (tests hand in a recording printer); an empty factory
// restores the real one.
void SetPrinterFactory(PrinterFactory factory);

}  // namespace listoutput

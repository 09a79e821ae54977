/*
 * Saves a list view as an HTML file the person names in a save dialog, then offers to open it. A
 * cancelled dialog leaves the dialog's last file name in place, and a failed export shows the
 * error and stops.
 */
#include "listoutput/ExportButton.h"

#include "frame/core.h"
#include "listoutput/CLvwPrint.h"
#include "listoutput/PrinterOutput.h"
#include "ui/CommonDialog.h"
#include "ui/Constants.h"
#include "ui/Host.h"

namespace listoutput {

void ExportToHtml(ui::CommonDialog& cdlg, ui::ListView& lvw, const QString& title,
                  const QString& titleUser, const QString& titleFrom, const QString& titleTo) {
    // With CancelError off, a cancel comes back as an empty file name instead of an error; the
    // check after ShowSave depends on that.
    cdlg.CancelError = false;
    cdlg.Flags = 4;
    cdlg.Filter = QStringLiteral("HTML File (*.html)|*.html");
    cdlg.FilterIndex = 2;
    cdlg.DefaultExt = QStringLiteral(".html");
    cdlg.InitDir = DocumentsFolder();
    // A cancel empties the dialog's file name; the next export still proposes the last file.
    const QString lastFile = cdlg.FileName;
    cdlg.ShowSave();
    const QString fileName = cdlg.FileName;
    if (fileName.isEmpty()) {
        cdlg.FileName = lastFile;
        return;
    }
    CLvwPrint output;
    output.lvwToPrint = &lvw;
    // A nonzero result means the export failed; the message comes from the exporter itself.
    if (output.ExportListView(2, fileName, 1, QStringLiteral("Arial"), title, titleUser, titleFrom,
                              titleTo, 12) != 0) {
        ui::MsgBox(output.LastErrorMsg(), ui::vbOKOnly | ui::vbExclamation,
                   QStringLiteral("Kelvora"));
        return;
    }
    // The answer is kept in core::OpenAnswer; only a Yes opens the file.
    core::OpenAnswer = ui::MsgBox(
        QStringLiteral("Do you want to open the file '") + fileName + QStringLiteral("' ?"),
        ui::vbYesNo | ui::vbQuestion, QStringLiteral("Kelvora"));
    if (core::OpenAnswer == ui::vbYes) {
        core::OpenDocument(fileName);
    }
}

}  // namespace listoutput

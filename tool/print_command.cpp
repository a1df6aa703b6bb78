// korvane-tool print: the printouts of the printer file as PDF, to a file
// or a print queue.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "tool/commands.h"
#include "tool/output_file.h"
#include "tool/print_job.h"

namespace tool {

namespace {

// The options' values; they live as long as the command line does.
PrintRequest request;

}  // namespace

void addPrintOptions(CLI::App& print) {
    print.footer(
        "Ohne --all nimmt print die fertigen Seiten, die noch kein Lauf weitergegeben hat; wie weit es\n"
        "kam, steht in DRUCKERDATEI.gedruckt. Ohne --pdf und --printer geht das PDF an den\n"
        "Standarddrucker. Solange das Reisejahr aus KORVAPAR.DAT ein Änderungsjournal hat, trägt\n"
        "jede Seite dessen Siegel als Fußzeile.");
    print.add_option("--pdf", request.pdfFile, "Das PDF in diese Datei schreiben")->type_name("DATEI");
    print.add_option("--printer", request.queue, "Das PDF an diese Druckerwarteschlange (CUPS) senden")
        ->type_name("NAME");
    print.add_flag("--all", request.all, "Alle Seiten nehmen, auch die noch nicht beendete letzte");
    print.add_flag("--journal", request.journal, "Die Geschichte des Änderungsjournals als weitere Seiten anfügen");
    print.add_option("DRUCKERDATEI", request.printerFile, "Die Druckerdatei, die korvane schreibt (Vorgabe: LPT1)")
        ->type_name("");
}

// A PDF on standard output leaves it to the PDF: the messages go to standard error.
void printCommand() { runPrint(request, isStandardOutput(request.pdfFile.value_or("")) ? stderr : stdout); }

}  // namespace tool

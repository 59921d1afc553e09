#pragma once
// Printing a report's pages on a printer (Qt Print Support), built into the
// printing library the program loads on first use (report_render.h).

class QPrinter;
class ReportDocument;

// Sets the printer up for the report: the whole paper, the first page's
// layout, the report's title as the document's name.
void PrepareReportPrinter(const ReportDocument& report, QPrinter& printer);
// Prints every page on a printer that is set up and ready (the preview's printer,
// or one chosen in the print dialog). Raises EReportError when printing fails.
void PrintReportPages(const ReportDocument& report, QPrinter& printer);

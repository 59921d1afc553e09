#pragma once
// A two-page sample report that shows what the report layer draws (bands,
// framed and filled memos, alignments, styled text, lines), for the screenshot
// tool and the tests.

#include <QString>
#include <QStringList>

class ReportDocument;

void BuildSampleReport(ReportDocument& report);
// Renders the sample's pages as "report-1.png", "report-2.png" into the folder
// and returns the files written; raises EReportError when it cannot.
QStringList SaveSampleReportScreens(const QString& folder, double scale = 1);

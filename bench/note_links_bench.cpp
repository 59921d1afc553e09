// Showing a long note with its links marked: a note of one paragraph, the
// form that made marking grow with the square of the paragraph's length, and
// the same text in lines, in the details window's note pane and the editor.

#include "bench/bench_data.h"
#include "details/note_view.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextEdit>

#include <benchmark/benchmark.h>

namespace {

// About `bytes` of text with an address every 100 characters (or the same
// text with no address), in one paragraph or one line each.
QString LongNote(int bytes, bool oneParagraph, bool addresses = true) {
    const QString piece = QStringLiteral("Saw the match on ") +
                          (addresses ? QStringLiteral("https") : QStringLiteral("spelt")) +
                          QStringLiteral("://example.org/results/2024/final today, and wrote it up");
    QString note;
    note.reserve(bytes + piece.size());
    while (note.size() < bytes)
        note += piece + (oneParagraph ? u' ' : u'\n');
    return note;
}

// The note pane as the details window shows it: text set, links marked,
// laid out and painted.
void ShowInPane(benchmark::State& state, bool oneParagraph, bool addresses = true) {
    const QString note = LongNote(int(state.range(0)), oneParagraph, addresses);
    for (auto _ : state) {
        TNoteView view;
        view.resize(500, 300);
        view.show();
        view.ShowNote(note);
        QApplication::processEvents();
        benchmark::DoNotOptimize(view.document()->documentLayout()->documentSize());
    }
}

void BM_NotePaneLongParagraph(benchmark::State& state) {
    ShowInPane(state, true);
}

// The yardstick: the same paragraph without an address, only laid out.
void BM_NotePaneParagraphWithoutLinks(benchmark::State& state) {
    ShowInPane(state, true, false);
}

void BM_NotePaneLines(benchmark::State& state) {
    ShowInPane(state, false);
}

void BM_EditorLongParagraph(benchmark::State& state) {
    const QString note = LongNote(int(state.range(0)), true);
    for (auto _ : state) {
        QTextEdit editor;
        editor.setPlainText(note);
        benchmark::DoNotOptimize(MarkLinks(editor.document()));
    }
}

} // namespace

BENCHMARK(BM_NotePaneLongParagraph)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotePaneParagraphWithoutLinks)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotePaneLines)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorLongParagraph)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, {});
}

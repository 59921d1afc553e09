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

// About `bytes` of text with an address every 100 characters, in one
// paragraph or one line each.
QString LongNote(int bytes, bool oneParagraph) {
    const QString piece =
        QStringLiteral("Saw the match on https://example.org/results/2024/final today, ") +
        QStringLiteral("and wrote it up");
    QString note;
    note.reserve(bytes + piece.size());
    while (note.size() < bytes)
        note += piece + (oneParagraph ? u' ' : u'\n');
    return note;
}

void BM_NotePaneLongParagraph(benchmark::State& state) {
    const QString note = LongNote(int(state.range(0)), true);
    for (auto _ : state) {
        TNoteView view;
        view.resize(500, 300);
        view.show();
        view.ShowNote(note);
        // Laid out and painted as the window shows it.
        QApplication::processEvents();
        benchmark::DoNotOptimize(view.document()->documentLayout()->documentSize());
    }
}

void BM_NotePaneLines(benchmark::State& state) {
    const QString note = LongNote(int(state.range(0)), false);
    for (auto _ : state) {
        TNoteView view;
        view.ShowNote(note);
        benchmark::DoNotOptimize(view.document()->characterCount());
    }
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
BENCHMARK(BM_NotePaneLines)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorLongParagraph)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, {});
}

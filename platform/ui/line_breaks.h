#pragma once
// Texts that a word-wrapping label may break only between words: a command
// name, an option or a path written in a hint ("build/tools/vantero-demo
// --database") stays on one line instead of breaking after its hyphens or
// slashes.

#include <QString>

// The text with an invisible word joiner (U+2060) after every hyphen and
// slash that stands inside a word, where line breaking would otherwise break.
QString WithWordsKeptWhole(const QString& text);

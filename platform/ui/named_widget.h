#pragma once
// A new child control with its object name, so tests find it by that name.
// A label shows its text as plain text: names, scores and answers from the
// database, files and the network are never read as HTML. A label that shows
// our own markup says so with setTextFormat(Qt::RichText).

#include <QLabel>
#include <QString>
#include <QWidget>

#include <type_traits>

template <class W> W* NamedWidget(QWidget* parent, const QString& name) {
    auto* widget = new W(parent);
    widget->setObjectName(name);
    if constexpr (std::is_base_of_v<QLabel, W>)
        widget->setTextFormat(Qt::PlainText);
    return widget;
}

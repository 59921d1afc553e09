#pragma once
// A new child control with its object name, so tests find it by that name.

#include <QString>
#include <QWidget>

template <class W> W* NamedWidget(QWidget* parent, const QString& name) {
    auto* widget = new W(parent);
    widget->setObjectName(name);
    return widget;
}

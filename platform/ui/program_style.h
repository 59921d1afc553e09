#pragma once
// The program's style: the platform's own, except that the few pictures the
// style reads from Qt's own image files at the start (the arrows of the toolbar
// extension every menu bar holds) are read as the PNG pictures they are. Read
// by file name, a picture is first offered to every image-format library Qt
// has, which loads them all, at every start.

#include <QProxyStyle>

class TProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    TProgramStyle() = default;

    QIcon standardIcon(StandardPixmap picture, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

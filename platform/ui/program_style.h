#pragma once
// The program's style: the platform's own, except that the few pictures the
// style reads from Qt's own image files at the start (the arrows of the toolbar
// extension every menu bar holds) are read as the PNG pictures they are. Read
// by file name, a picture is first offered to every image-format library Qt
// has, which loads them all, at every start.
//
// For a person who works with keys, every control shows that it holds the
// focus: a push button gets a dotted frame inside its edge (the platform's own
// look of a focused button is that of the default one), and a framed list, tree
// or text box draws its frame in the highlight colour. Alt alone takes the
// keys to the menu bar.

#include <QProxyStyle>

class TProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    TProgramStyle() = default;

    QIcon standardIcon(StandardPixmap picture, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

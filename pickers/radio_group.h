#pragma once
// A titled group of radio buttons whose checked item is an index, as the
// pickers' court and category choices use it. Items are laid out in columns,
// top to bottom; OnClick runs when the user clicks an item (not when the
// program sets the index).

#include <QGroupBox>
#include <QList>
#include <QStringList>

#include <functional>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr, int columns = 1);

    // Replaces the items; no item is checked afterwards.
    void SetItems(const QStringList& captions);
    void SetItemCaption(int index, const QString& caption);
    int Count() const { return int(m_buttons.size()); }
    QRadioButton* Button(int index) const { return m_buttons.value(index); }

    // The checked item, -1 when none is.
    int ItemIndex() const;
    // Checks an item; an index outside the items leaves the choice as it is.
    void SetItemIndex(int index);

    std::function<void(TRadioGroup* Sender)> OnClick;

private:
    int m_columns;
    QGridLayout* m_layout;
    QButtonGroup* m_group;
    QList<QRadioButton*> m_buttons;
};

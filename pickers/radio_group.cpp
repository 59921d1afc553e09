/*
 * Wraps radio buttons in a titled box and addresses them by index: the position of a caption in
 * SetItems is also its button id, so the checked id can be returned directly as the item index.
 */
#include "pickers/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include <algorithm>

TRadioGroup::TRadioGroup(QWidget* parent, int columns)
    : QGroupBox(parent), m_columns(std::max(1, columns)), m_layout(new QGridLayout(this)),
      m_group(new QButtonGroup(this)) {
    m_layout->setContentsMargins(6, 4, 6, 4);
    m_layout->setVerticalSpacing(2);
    connect(m_group, &QButtonGroup::idClicked, this, [this] {
        if (OnClick)
            OnClick(this);
    });
}

void TRadioGroup::SetItems(const QStringList& captions) {
    qDeleteAll(m_buttons);
    m_buttons.clear();
    // Rounded up: 7 captions in 2 columns give 4 rows, items 0 to 3 in the first column and 4 to 6
    // in the second.
    const int rows = (int(captions.size()) + m_columns - 1) / m_columns;
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i], this);
        // Takes the group's name as it is now, so the object name has to be set before SetItems.
        button->setObjectName(objectName() + QStringLiteral("Item") + QString::number(i));
        m_group->addButton(button, i);
        m_layout->addWidget(button, rows ? i % rows : 0, rows ? i / rows : 0);
        m_buttons.append(button);
    }
}

void TRadioGroup::SetItemCaption(int index, const QString& caption) {
    if (QRadioButton* button = Button(index))
        button->setText(caption);
}

int TRadioGroup::ItemIndex() const {
    return m_group->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    if (QRadioButton* button = Button(index))
        button->setChecked(true);
}

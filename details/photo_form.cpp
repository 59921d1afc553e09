/*
 * Builds the two-player photo dialog entirely in its constructor, as a three-column grid with a
 * player in each outer column and the result and date between them. The widgets are made first and
 * filled last, because fillPhoto and ShowNote work on the labels, panels and note views already
 * created. Photos and notes are looked up by player id, with the folder and tour that
 * detailsServices() gives at that moment; both are read once, so a later change of tour does not
 * reach a window that is already open.
 */
#include "details/photo_form.h"

#include "core/photo_files.h"
#include "data/notes_store.h"
#include "details/details_services.h"
#include "details/note_view.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/screen_picture.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

// The constructor does not assign this pointer, so it stays null until other code sets it.
TPhotoForm* PhotoForm = nullptr;

namespace {

// The photo place, the placeholder and the fitted picture all take this size, so a side looks
// equally large with and without a photo.
constexpr QSize kPhotoSize(180, 200);
const QString kNoPhoto =
    QStringLiteral("Photo not available or Vantero Expansion Pack not installed");

// A pixelSize of 0 keeps the default font's size, since QFont accepts only sizes above 0. The
// parent owns the label.
QLabel* boldLabel(QWidget* parent, const char* name, const QColor& color, int pixelSize = 0) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setBold(true);
    if (pixelSize)
        font.setPixelSize(pixelSize);
    label->setFont(font);
    SetFixedTextColor(label, color);
    return label;
}

// One side's photo place: the picture, or the lowered panel with its message.
void fillPhoto(QLabel* image, QFrame* panel, const QPixmap& photo, const QString& name) {
    // A null pixmap means that the player has no photo. No tooltip is set then, so the name
    // appears on hovering only over a real picture.
    if (photo.isNull()) {
        image->setPixmap(PhotoPlaceholder(kPhotoSize));
        panel->show();
        return;
    }
    image->setPixmap(FittedPixmap(photo, kPhotoSize, PictureRatio(image)));
    image->setToolTip(name);
    // The panel is a child that would appear together with the window, so it has to be hidden
    // explicitly once there is a photo.
    panel->hide();
}

} // namespace

// Grid rows from the top: the tournament across all three columns, the names, the photos with the
// result between them, and the notes. Owner is the Qt parent and deletes the window with itself if
// it still exists then.
TPhotoForm::TPhotoForm(int Id1, int Id2, const QString& Name1, const QString& Name2,
                       const QString& Date, const QString& TourName, const QString& Result,
                       QWidget* Owner)
    : QDialog(Owner) {
    setObjectName(QStringLiteral("PhotoForm"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const DetailsServices& services = detailsServices();
    const QString tour = services.Tour();
    const QString folder = services.Folder();

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(6);
    Label4 = boldLabel(this, "Label4", Qt::blue);
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setTextFormat(Qt::PlainText); // '&' is a plain character
    Label4->setText(TourName);
    grid->addWidget(Label4, 0, 0, 1, 3);
    Label6 = boldLabel(this, "Label6", QColor(0x80, 0, 0), 16);
    Label7 = boldLabel(this, "Label7", QColor(0x80, 0, 0), 16);
    Label6->setText(Name1);
    Label7->setText(Name2);
    Label6->setAlignment(Qt::AlignCenter);
    Label7->setAlignment(Qt::AlignCenter);
    grid->addWidget(Label6, 1, 0);
    grid->addWidget(Label7, 1, 2);

    // Image and panel come in as references to the member pointers, so each call sets one side's
    // members; the returned widget is only the container for the grid. No layout manages the two
    // inside it, because they have to overlap.
    const auto photoPlace = [this](QLabel*& image, QFrame*& panel, const char* imageName,
                                   const char* panelName, const char* labelName) {
        auto* place = new QWidget(this);
        place->setFixedSize(kPhotoSize);
        image = new QLabel(place);
        image->setTextFormat(Qt::PlainText);
        image->setObjectName(QLatin1String(imageName));
        image->setGeometry(0, 0, kPhotoSize.width(), kPhotoSize.height());
        image->setAlignment(Qt::AlignCenter);
        // Made after the picture label and therefore stacked above it; in the other order the
        // picture would cover the message.
        panel = new QFrame(place);
        panel->setObjectName(QLatin1String(panelName));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        // In a place of 180 by 200 the panel is 168 wide, 6 from either side, and reaches from 120
        // to 190, 10 above the bottom edge.
        panel->setGeometry(6, 120, kPhotoSize.width() - 12, 70);
        // The message lies over the placeholder picture by design.
        panel->setProperty("overlay", true);
        SetFixedFill(panel, QColor(255, 255, 255, 220));
        auto* message = new QLabel(kNoPhoto, panel);
        message->setTextFormat(Qt::PlainText);
        message->setObjectName(QLatin1String(labelName));
        message->setWordWrap(true);
        message->setAlignment(Qt::AlignCenter);
        auto* inner = new QVBoxLayout(panel);
        inner->addWidget(message);
        return place;
    };
    grid->addWidget(photoPlace(Image1, Panel1, "Image1", "Panel1", "Label1"), 2, 0,
                    Qt::AlignCenter);
    grid->addWidget(photoPlace(Image2, Panel2, "Image2", "Panel2", "Label2"), 2, 2,
                    Qt::AlignCenter);

    auto* middle = new QVBoxLayout;
    Label3 = boldLabel(this, "Label3", Qt::black);
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignCenter);
    // With the fixed width a long result wraps onto more lines instead of pushing the photos
    // apart.
    Label3->setFixedWidth(73);
    Label3->setText(Result);
    Label5 = new QLabel(Date, this);
    Label5->setTextFormat(Qt::PlainText);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setAlignment(Qt::AlignCenter);
    SetFixedTextColor(Label5, QColor(0, 0x80, 0x80));
    // The stretches above and below keep result and date together at half the height of the
    // photos.
    middle->addStretch();
    middle->addWidget(Label3);
    middle->addWidget(Label5);
    middle->addStretch();
    grid->addLayout(middle, 2, 1);

    DBRichEdit1 = new TNoteView(this, true);
    DBRichEdit2 = new TNoteView(this, true);
    DBRichEdit1->setObjectName(QStringLiteral("DBRichEdit1"));
    DBRichEdit2->setObjectName(QStringLiteral("DBRichEdit2"));
    for (TNoteView* note : {DBRichEdit1, DBRichEdit2}) {
        note->SetWordWrap(false);
        note->setFrameShape(QFrame::NoFrame);
        // Wider than the 180 of a photo, so the outer columns are at least 246 wide and the photos
        // sit centred in them.
        note->setMinimumSize(246, 200);
    }
    grid->addWidget(DBRichEdit1, 3, 0);
    grid->addWidget(DBRichEdit2, 3, 2);
    // Only the notes' row stretches: extra window height goes to the notes and the photos' row
    // does not grow.
    grid->setRowStretch(3, 1);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Out of sight and out of the keys' way: nothing unseen holds the focus,
    // and Tab goes to the two notes.
    Edit1->setFocusPolicy(Qt::NoFocus);
    Edit1->hide();

    fillPhoto(Image1, Panel1, LoadPlayerPhoto(folder, tour, Id1), Name1);
    fillPhoto(Image2, Panel2, LoadPlayerPhoto(folder, tour, Id2), Name2);
    // Info notes of both tours are told apart by id alone: player 25 is read as 25 for "atp" and
    // as 100025 for "wta". The photos take the plain id, because the tour is passed along with it.
    const int offset = tour == QLatin1String("wta") ? 100000 : 0;
    DBRichEdit1->ShowNote(ReadInfoNote(folder, Id1 + offset));
    DBRichEdit2->ShowNote(ReadInfoNote(folder, Id2 + offset));
    // defaultTextOption() returns a copy, so the change has to be written back to the document. It
    // aligns the paragraphs that set no alignment of their own, which makes the right note mirror
    // the left one.
    QTextOption right = DBRichEdit2->document()->defaultTextOption();
    right.setAlignment(Qt::AlignRight);
    DBRichEdit2->document()->setDefaultTextOption(right);

    setWindowTitle(services.Text(646));
}

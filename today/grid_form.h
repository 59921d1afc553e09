#pragma once
// The draw window: one tournament's draw as a bracket picture that scrolls,
// with keys that save the picture, preview, print and export the draw's report
// (Esc closes; B picture; A PDF; E workbook; H HTML; P print; V preview).
// Opened modally from the tournament view's Draw and Q buttons and from
// today's matches window.

#include "platform/db/ado.h"
#include "platform/report/report.h"
#include "today/draw_data.h"
#include "today/draw_layout.h"

#include <QDialog>
#include <QPixmap>

class QLabel;
class QScrollArea;
class QTimer;
class Canvas;

class TGridForm : public QDialog {
    Q_OBJECT
public:
    // Reads the draw; database errors reach the caller. The picture is laid
    // out in the first tick of Timer1.
    TGridForm(QWidget* owner, int tourId, bool fromToday, bool qualifying, bool doubles);

    QScrollArea* ScrollBox1 = nullptr;
    QLabel* Image1 = nullptr;
    QTimer* Timer1 = nullptr;
    TADOConnection ADOConnection1;

    int TourId = 0;
    bool FromToday = false; // false also when a current draw was read from the played matches
    bool Qualifying = false;
    bool Doubles = false;
    int Rounds = 0;
    TDrawData Data;
    TDrawPicture Layout;
    QPixmap Picture; // what Image1 shows
    ReportDocument Report;

    // The rows give a bracket to show.
    bool HasDraw() const { return Layout.Valid; }

    void Timer1Timer();
    // The window's command keys; false for a key it has no command for.
    bool FormKeyDown(int key);
    void BuildReport(bool withLines);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The draw painted for a screen of the device pixel ratio.
    QPixmap PaintedDraw(qreal ratio) const;
    void SaveBitmap(const QString& path);
    void RunFileCommand(int key);
};

extern TGridForm* GridForm;

// Paints the credit strip of a saved picture: the credit and version at the
// left, the product's address at the right when both fit; the strip is the
// bottom 20 pixels of a picture of the width and height.
void PaintCreditStrip(Canvas& canvas, int width, int height, const QString& version);

// Opens the draw window modally, owned by the owner, and deletes it when it
// closes. A draw that gives no bracket is answered with a message instead; a
// database error with an error message.
void OpenGridForm(QWidget* owner, int tourId, bool fromToday, bool qualifying, bool doubles);

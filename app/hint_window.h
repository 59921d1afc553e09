#pragma once
// The program's hints: a white box with a small picture at its left edge and
// the hint text beside it. THintFilter catches every hint the application is
// about to show, pads its text (TMainForm::AppShowHint's rule) and shows it in
// TMyHintWindow, which stays up to 30 seconds.

#include <QObject>
#include <QString>
#include <QWidget>

class QTimer;

// "      " + text + " " for a non-empty hint; an empty hint stays empty.
QString PaddedHintText(const QString& text);
// The left picture: "BIGHINT" with large fonts, else "HINT7" on the systems that
// had their own hint look (never here), else "HINT".
QString HintPictureName(int largeFonts, bool isWin7, bool isWin8);

class TMyHintWindow : public QWidget {
    Q_OBJECT
public:
    explicit TMyHintWindow(QWidget* owner = nullptr);
    void SetHint(const QString& paddedText, const QString& pictureName, int largeFonts);
    QString Text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QString m_picture;
    int m_largeFonts = 0;
};

class THintFilter : public QObject {
    Q_OBJECT
public:
    explicit THintFilter(QObject* parent = nullptr);
    ~THintFilter() override;
    // The main window's hint switch (`ShowHints`): off hides the main window's hints
    // and those of windows whose property "FollowsMainHints" is true.
    void SetHintsShown(bool on) { m_hintsShown = on; }
    static constexpr int HideAfterMs = 30000;
    TMyHintWindow* Window() const { return m_window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TMyHintWindow* m_window;
    QTimer* m_hideTimer;
    bool m_hintsShown = true;
};

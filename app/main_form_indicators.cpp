// Selecting a row of the main grid: the indicator panel (statistics, notes,
// information, categories and odds of the match), the odds window following
// the selection, the player view's opponent card and the three small boards.
// Ids enter the look-ups as bound parameters.

#include "app/main_form.h"

#include "browser/player_card.h"
#include "browser/tour_view.h"
#include "data/notes_store.h"
#include "data/user_schema.h"
#include "details/detail_form.h"
#include "panels/display_board.h"
#include "platform/ui/color.h"
#include "platform/ui/fixed_colors.h"
#include "platform/ui/message_box.h"
#include "platform/ui/screen_picture.h"
#include "today/odds_form.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace {

// The panel's pictures: a round lamp in the colour of its state.
QPixmap InfoPixmap(const QString& name) {
    // A name that matches none of the tests below keeps this pale fill too.
    QColor fill(0xE6, 0xE6, 0xE6); // "info_no": pale, nothing there
    if (name == QLatin1String("info_yes"))
        fill = QColor(0x2E, 0xB8, 0x2E);
    else if (name == QLatin1String("info_yellow"))
        fill = QColor(0xF2, 0xC8, 0x1F);
    else if (name == QLatin1String("info_red"))
        fill = QColor(0xD9, 0x30, 0x25);
    else if (name == QLatin1String("info_blue"))
        fill = QColor(0x2F, 0x6F, 0xD6);
    QPixmap pixmap = RatioPixmap(QSize(16, 16), PictureRatio());
    // A new pixmap holds undefined pixels, so without this fill the corners around the lamp could
    // show anything.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(fill.darker(140));
    painter.setBrush(fill);
    // The circle runs from 1.5 to 14.5 in a picture of 16, which leaves room for the darker
    // outline at the edges.
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return pixmap;
}

// True when a statement on the data set returns at least one row.
bool HasRow(TADODataSet& query, const QString& text, const QVariantList& values) {
    // The data set is reused, so it is closed before it gets another statement. It stays open on
    // the result afterwards, and the category check in LoadIndicatorPanel reads its fields from
    // there.
    query.Close();
    query.SetCommandText(text);
    // Values are matched to parameters by position, and the shorter of the two lists ends the
    // loop.
    for (int i = 0; i < values.size() && i < query.Parameters().Count(); ++i)
        query.Parameters()[i].Value = values[i];
    query.Open();
    return query.RecordCount() > 0;
}

// The seeding prefix "(4) " or "q) " of a grid name taken off.
QString WithoutSeed(const QString& text) {
    // For "(4) Bo Dane" the mark is found at 2 and the text from 4 on is kept, "Bo Dane"; for "q)
    // Bo Dane" it is found at 1 and kept from 3. A name without the mark comes back whole.
    const int at = text.indexOf(QLatin1String(") "));
    return at < 0 ? text : text.mid(at + 2);
}

// The offset keeps the notes of the tours apart where their player ids overlap: id 512 stays 512
// by default, becomes 100512 for "wta" and 300512 for "mxt".
int TourOffsetOf(const QString& tour) {
    if (tour == QLatin1String("mxt"))
        return 300000;
    return tour == QLatin1String("wta") ? 100000 : 0;
}

} // namespace

void TMainForm::SetInfoPicture(QLabel* image, const QString& name) {
    if (!image)
        return;
    image->setPixmap(InfoPixmap(name));
    // The pixmap no longer tells which state it was drawn for, so the name is kept beside it as a
    // property.
    image->setProperty("picture", name);
}

// Brings everything that depends on the selected row up to date. The panel and the card each have
// their own try, so a failed look-up in one does not keep the following parts from being
// refreshed.
void TMainForm::GridSelectCell(TStringGrid*, int, int ARow, bool& CanSelect) {
    CanSelect = true;
    // Row 0 is the header. A row already described is skipped, so moving between its cells runs no
    // queries; code that refills the grid sets IndicatorRow to -1 first to force a reload.
    if (ARow == 0 || ARow == IndicatorRow)
        return;
    // Set before the loading, so a row whose look-ups fail is not tried again on each further move
    // inside it.
    IndicatorRow = ARow;
    CreateCardControls();
    try {
        LoadIndicatorPanel(ARow);
    } catch (const std::exception&) {
        // A notes or categories file that cannot be read leaves its pictures pale.
        if (ADODataSet1.Active() && ADODataSet1.RecordCount() > 0)
            ADODataSet1.SetRecNo(qBound(1, ARow, ADODataSet1.RecordCount()));
    }
    if (ViewMode == 1) {
        // The detail window is for a single player: a slash in the name marks a pair, and the
        // mixed tour is left out as well.
        if (DetailButton)
            DetailButton->setEnabled(!Label1->text().contains(u'/') &&
                                     TourSuffix != QLatin1String("mxt"));
        try {
            FillOpponentCard(ARow);
        } catch (const std::exception&) {
            // The card keeps the opponent's name; the rest stays as it was.
        }
    }
    ShowSmallBoards(ARow);
    PlaceOpponentCard();
    FollowInOddsWindow(ARow);
}

// Reads the ids of the row from the match list, turns every lamp pale and then lights those whose
// look-up finds something. Without a match to describe the panel is hidden.
void TMainForm::LoadIndicatorPanel(int row) {
    if (!IndicatorPanel)
        return;
    if (!ShowIndPanel) {
        IndicatorPanel->hide();
        return;
    }
    if (!ADODataSet1.Active() || ADODataSet1.RecordCount() == 0) {
        IndicatorPanel->hide();
        return;
    }
    const int remembered = ADODataSet1.RecNo();
    // Records count from 1 and grid row 0 is the header, so grid row 5 is record 5. The bound
    // keeps a row outside the list on an existing record: row 12 of 10 records reads record 10.
    ADODataSet1.SetRecNo(qBound(1, row, ADODataSet1.RecordCount()));
    // The look-ups below only switch lamps on, so what the row before had lit must be cleared
    // first.
    for (QLabel* image :
         {MFImage, P1Image, A1Image, P2Image, NTImage, NMImage, C1Image, C2Image, OImage})
        SetInfoPicture(image, QStringLiteral("info_no"));

    const auto field = [this](const char* name) {
        return ADODataSet1.FieldByName(QString::fromLatin1(name));
    };
    const int tourId = field("id_t")->AsInteger();
    // A tournament id of 0 means that the row holds no match; the cursor is put back on this way
    // out too.
    if (tourId == 0) {
        IndicatorPanel->hide();
        ADODataSet1.SetRecNo(remembered);
        return;
    }
    const int round = field("id_r")->AsInteger();
    const int id1 = field("player1.id_p")->AsInteger();
    const int id2 = field("player2.id_p")->AsInteger();
    const bool doubles = field("player1.name_p")->AsString().contains(u'/');
    // The cursor goes back as soon as the ids are read, before the look-ups, so an exception in
    // one of them finds it already restored.
    ADODataSet1.SetRecNo(remembered);

    const QString tour = TourSuffix;
    const int offset = TourOffsetOf(tour);
    const QString yes = QStringLiteral("info_yes");
    const QString noteById = QStringLiteral("select * from notes where id=:1");
    ADODataSet3.Connection = &ADOConnection1;
    // The information table is in a file of its own, so this data set gives up any shared
    // connection and opens through its connection string.
    InfoDataSet.Connection = nullptr;
    InfoDataSet.ConnectionString = ConnectionStringFor(QString::fromLatin1(InfoFileName));

    // A table name cannot be a bound parameter, so the tour's suffix is joined into the text while
    // the ids are bound.
    if (HasRow(ADODataSet3,
               QStringLiteral("select * from stat_") + tour +
                   QStringLiteral(" where id1=:1 and id2=:2 and id_t=:3 and id_r=:4"),
               {id1, id2, tourId, round}))
        SetInfoPicture(MFImage, yes);
    // The user's notes, each of the row's tour.
    const QString folder = ProgramDir;
    if (NoteExists(folder, TNoteKey::Person(id1 + offset, tour)))
        SetInfoPicture(P1Image, yes);
    if (HasRow(InfoDataSet, noteById, {id1 + offset}))
        SetInfoPicture(A1Image, yes);
    if (NoteExists(folder, TNoteKey::Person(id2 + offset, tour)))
        SetInfoPicture(P2Image, yes);
    if (!doubles)
        SetInfoPicture(OImage, QStringLiteral("info_yellow"));
    // Tournaments share the key space of persons and are moved up by a further 200000: tournament
    // 45 of "wta" is looked up as 300045.
    if (NoteExists(folder, TNoteKey::Person(tourId + offset + 200000, tour)))
        SetInfoPicture(NTImage, yes);
    // The match key takes the player and tournament ids as they are in the row, without the
    // offset.
    if (NoteExists(folder, TNoteKey::Match(id1, id2, tourId, round, tour)))
        SetInfoPicture(NMImage, yes);
    if (tour != QLatin1String("mxt")) {
        const std::pair<int, QLabel*> players[] = {{id1, C1Image}, {id2, C2Image}};
        for (auto [id, image] : players) {
            if (!HasRow(CatADODataSet,
                        QStringLiteral("select * from categories_") + tour +
                            QStringLiteral(" where id_p=:1"),
                        {id}))
                continue;
            // FindField gives null for a column the table does not have, and such a category is
            // passed over. One ticked category is enough to light the lamp.
            for (int k = 1; k <= 30; ++k)
                if (TField* cat = CatADODataSet.FindField(QStringLiteral("cat%1").arg(k));
                    cat && cat->AsBoolean()) {
                    SetInfoPicture(image, yes);
                    break;
                }
        }
    }
    // Comes last, so the panel appears with its lamps already set; it also brings back a panel
    // that an earlier row had hidden.
    IndicatorPanel->show();
}

// Gives the winner's id and then the loser's, with the cursor left where it was. A closed list,
// the header row or a row past the end gives {0, 0}, so callers need no check of their own.
std::pair<int, int> TMainForm::RowSideIds(int row) {
    if (!ADODataSet1.Active() || row < 1 || row > ADODataSet1.RecordCount())
        return {0, 0};
    const int remembered = ADODataSet1.RecNo();
    ADODataSet1.SetRecNo(row);
    const std::pair<int, int> ids = {ADODataSet1.FieldByName(QStringLiteral("id1_g"))->AsInteger(),
                                     ADODataSet1.FieldByName(QStringLiteral("id2_g"))->AsInteger()};
    ADODataSet1.SetRecNo(remembered);
    return ids;
}

void TMainForm::FillOpponentCard(int row) {
    if (!Grid || !Panel1)
        return;
    // The side is told by id: a longer name that holds the shown one ("Bo
    // Danek" and "Bo Dane") is another player.
    const auto [winnerId, loserId] = RowSideIds(row);
    // With ReferenceIds holding 7, a row with winner 7 and loser 12 makes 12 the opponent, named
    // in grid column 1; a row with winner 9 and loser 7 makes it 9, named in column 0.
    const bool shownWon = ReferenceIds.contains(winnerId);
    const int opponentId = shownWon ? loserId : winnerId;
    Label13->setText(WithoutSeed(Grid->Cells(shownWon ? 1 : 0, row)));
    SetFixedFill(Panel1, ColorFromTColor(shownWon ? Colors.WinCol : Colors.LoseCol));

    const QString tour = TourSuffix;
    const bool mixed = tour == QLatin1String("mxt");
    ADODataSet3.Connection = &ADOConnection1;
    // Leaves ADODataSet3 on the row it found, and the text helper below reads from that row.
    // Values must therefore be taken before the next readRow or readPlayer call replaces it.
    const auto readRow = [this](const QString& table, const QString& column,
                                const QVariant& value) {
        ADODataSet3.Close();
        ADODataSet3.SetCommandText(QStringLiteral("select * from players_") + table +
                                   QStringLiteral(" where ") + column + QStringLiteral("=:1"));
        ADODataSet3.Parameters()[0].Value = value;
        ADODataSet3.Open();
        return ADODataSet3.RecordCount() > 0;
    };
    const auto readPlayer = [&readRow](const QString& table, const QString& name) {
        return readRow(table, QStringLiteral("name_p"), name);
    };
    const auto text = [this](const char* name) {
        // A player who was not found gives empty texts, which the lines below turn into "N/A" or a
        // rank limit.
        return ADODataSet3.RecordCount()
                   ? ADODataSet3.FieldByName(QString::fromLatin1(name))->AsString()
                   : QString();
    };
    readRow(tour, QStringLiteral("id_p"), opponentId);
    const QString opponentName = text("name_p");
    if (Label13->text().contains(u'/')) {
        // The partners are those of the opponent's own row.
        QString first, second;
        SplitPair(opponentName, first, second);
        // In a mixed pair the first partner is looked up among the "atp" players and the second
        // among the "wta" players; otherwise both come from the view's own tour.
        readPlayer(mixed ? QStringLiteral("atp") : tour, first);
        const QString birth1 = text("date_p"), country1 = text("country_p"), rank1 = text("dr_p");
        readPlayer(mixed ? QStringLiteral("wta") : tour, second);
        const QString birth2 = text("date_p"), country2 = text("country_p"), rank2 = text("dr_p");
        const auto orNa = [](const QString& s) { return s.isEmpty() ? QStringLiteral("N/A") : s; };
        const auto or900 = [](const QString& s) {
            return s.isEmpty() ? QStringLiteral(">900") : s;
        };
        Label14->setText(orNa(birth1) + u'/' + orNa(birth2));
        Label16->setText(country1 + u'/' + country2);
        // A first partner ranked 45 and a second without a rank give "45/>900".
        Label15->setText(or900(rank1) + u'/' + or900(rank2));
    } else {
        if (!mixed) {
            const QString id = text("id_p");
            QString best;
            if (ShowRank) {
                if (!id.isEmpty()) {
                    // The best rank is read through another data set because ADODataSet3 must stay
                    // on the player's row, whose other fields are still needed below.
                    ADODataSet2.Connection = &ADOConnection1;
                    ADODataSet2.Close();
                    ADODataSet2.SetCommandText(QStringLiteral("select min(pos_r) from ratings_") +
                                               tour + QStringLiteral(" where id_p_r=:1"));
                    ADODataSet2.Parameters()[0].Value = id.toInt();
                    ADODataSet2.Open();
                    best =
                        ADODataSet2.RecordCount() ? ADODataSet2.Fields(0)->AsString() : QString();
                }
                // An SQL min over no rows gives one row holding null, so a player without ratings
                // is caught by this test on the text and not by the record count.
                if (best.isEmpty())
                    best = QStringLiteral(">500");
            }
            const QString birth = text("date_p");
            // The labels change roles between the branches: here Label15 has the birth date,
            // Label14 the country and Label16 the ranks, while for a pair they hold the ranks, the
            // birth dates and the countries.
            Label15->setText(birth.isEmpty() ? QStringLiteral("N/A") : birth);
            Label14->setText(text("country_p"));
            Label16->setText(SinglesRankText(text("rank_p"), text("progress_p"), ShowRank, best) +
                             QStringLiteral("  |  ") + DoublesRankText(text("dr_p"), text("dp_p")));
        }
    }
    // The card is as wide as its longer line needs: the left texts and the
    // right-aligned ones never run into each other.
    const auto advance = [](const QLabel* label) {
        return label->fontMetrics().horizontalAdvance(label->text());
    };
    // The wider of the two lines plus a gap of 12 decides, but never less than 169: lines of 170
    // and 160 give 182, lines of 130 and 120 give 169.
    const int inner = qMax(
        169, qMax(advance(Label13) + advance(Label15), advance(Label14) + advance(Label16)) + 12);
    for (QLabel* line : {Label13, Label14, Label15, Label16})
        line->resize(inner, qMax(14, line->fontMetrics().height()));
    // The second line is placed from the height that the first has just received, so the resizing
    // has to come before the moves.
    Label14->move(4, Label13->y() + Label13->height() + 2);
    Label16->move(4, Label14->y());
    Panel1->resize(inner + 15, Label14->y() + Label14->height() + 4);
    // The card has a new size now, so its position has to be worked out again.
    PlaceOpponentCard();
}

void TMainForm::ShowSmallBoards(int row) {
    if (!Grid || !GamesBoard || !SetsBoard || !GamesDiffBoard)
        return;
    const QString score = Grid->Cells(6, row);
    // Counted from the shown side (the player with his pairs, or player 1 of a
    // head-to-head view) when it lost the match, told by the loser's id.
    const bool otherSide =
        (ViewMode == 1 || ViewMode == 3) && ReferenceIds.contains(RowSideIds(row).second);
    TSmallBoardValues values;
    try {
        values = SmallBoardValues(score, otherSide);
    } catch (const std::exception&) {
        // A score that cannot be counted must not leave values of an earlier attempt, so they are
        // reset before Shown is tested.
        values = {};
    }
    if (!values.Shown) {
        GamesBoard->hide();
        SetsBoard->hide();
        GamesDiffBoard->hide();
        return;
    }
    if (FitSmallBoards())
        FormResize();
    GamesBoard->SetValue(values.TotalGames);
    SetsBoard->SetValue(values.Sets);
    GamesDiffBoard->SetValue(values.GamesDiff);
    const bool shown = ADODataSet1.Active() && ADODataSet1.RecordCount() > 0;
    // The values are set while the boards may still be hidden, so they appear with the numbers of
    // the new row.
    for (TSmallBoard* board : {GamesBoard, SetsBoard, GamesDiffBoard})
        board->setVisible(shown);
}

// This and CSImageClick work as a pair in which one lamp is blue and the other pale. The choice is
// kept in ShowAllTime, by which FillMatchRows picks the handler to call after loading the next
// list.
void TMainForm::ATImageClick(QObject*) {
    ShowAllTime = true;
    SetInfoPicture(ATImage, QStringLiteral("info_blue"));
    SetInfoPicture(CSImage, QStringLiteral("info_no"));
    ShowBoardRecord(AllTimeRecord);
}

void TMainForm::CSImageClick(QObject*) {
    ShowAllTime = false;
    SetInfoPicture(ATImage, QStringLiteral("info_no"));
    SetInfoPicture(CSImage, QStringLiteral("info_blue"));
    ShowBoardRecord(SeasonRecord);
}

void TMainForm::NoteButtonClick(QObject*) {
    QString title = Label1 ? Label1->text() : QString();
    if (ViewMode != 1 && RankLabel2)
        title += QStringLiteral(" (") + RankLabel2->text() + u')';
    // PlayerId already includes the tour's offset, so it is passed on unchanged; adding the offset
    // again would point to another note.
    OpenNotes(title, TNoteKey::Person(PlayerId, TourSuffix));
}

void TMainForm::DetailButtonClick(QObject*) {
    TDetailSubject subject;
    // The detail window needs both forms of the id: the one without the offset for the player, and
    // the shifted one as the key of the notes.
    subject.PlayerId = PlayerId - TourIdOffset(TourSuffix);
    subject.NoteKey = PlayerId;
    subject.Tour = TourSuffix;
    subject.Name = Label1 ? Label1->text() : QString();
    subject.BirthDate = Label3 ? Label3->text() : QString();
    subject.Country = Label5 ? Label5->text() : QString();
    subject.RankText = RankLabel2 ? RankLabel2->text() : QString();
    if (Flag1Image) {
        subject.Flag = Flag1Image->pixmap();
        subject.FlagHint = Flag1Image->toolTip();
    }
    // A career that cannot be read is told over the main window, which goes on.
    try {
        OpenModal(DetailForm, new TDetailForm(this, subject), this);
    } catch (const std::exception& error) {
        ShowMessageBox(this, QString::fromUtf8(error.what()), LangTable[1], QMessageBox::Critical);
    }
}

// The pattern each component finds and what an edit changed, in words, against the analysis' own
// numbers: the start table, variable 1 of observation 1 set to 0,5 (component 2 comes back
// reversed), observation 20 moved to the other side of component 1, and an undo back to the start;
// then the note as the window shows it, once per change.
#include <QLabel>

#include "WindowFixture.h"
#include "analysis/Components.h"
#include "analysis/SyntheticData.h"
#include "window/ChangeNote.h"
#include "window/ChartSummary.h"
#include "window/ComponentGroups.h"
#include "window/DataTableText.h"
#include "window/HelpText.h"

namespace {

ShownComponents Shown(const ObservationTable& table) {
  ShownComponents s{table, {true, {}, {}}};
  ComputeComponents(s.Table, s.Drawn.Shares, s.Drawn.Loadings);
  return s;
}

ShownComponents Start() {
  ObservationTable t{};
  GenerateObservations(t);
  return Shown(t);
}

ShownComponents Edited(const ShownComponents& from, int observation, int variable, double value) {
  ObservationTable t = from.Table;
  t[observation][variable] = value;
  return Shown(t);
}

double Dot(const ShownComponents& a, const ShownComponents& b, int c) {
  double dot = 0;
  for (int v = 1; v <= kVariables; ++v) dot += a.Drawn.Loadings[v][c] * b.Drawn.Loadings[v][c];
  return dot;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ComponentGroups, TheStartTableSplitsAsItWasMade) {
  const ShownComponents s = Start();
  EXPECT_EQ(GroupsSentence(s.Table, s.Drawn, 1),
            "Na składowej 1 wyniki ujemne: obserwacje 1–9 i 20; dodatnie: 10–19. Ładunki dodatnie: "
            "zmienne 1, 2, 5, 6, 8; ujemne: 3, 4, 7, 9, 10.");
  // The loadings' signs follow the signs the generator gave each variable's shift.
  EXPECT_EQ(SeparationSentence(s.Table),
            "Składowa 1 oddziela obserwacje 1–9 od 10–20: pierwsza grupa ma przeważnie wyniki ujemne, "
            "druga dodatnie. Za swoją grupą nie idzie obserwacja 20.");
  // Observation 4's score on component 2 is worded 0,00: it goes with neither side.
  ASSERT_EQ(PolishNumber(s.Table[4][12]), "0,00");
  const std::string second = GroupsSentence(s.Table, s.Drawn, 2);
  EXPECT_TRUE(Has(second, "; równe 0,00: 4.")) << second;
  EXPECT_FALSE(Has(second.substr(0, second.find("równe")), " 4,")) << second;
  EXPECT_TRUE(Has(ChartSummary(s.Table, true, s.Drawn, true), GroupsSentence(s.Table, s.Drawn, 2)));
}

TEST(ComponentGroups, RangesListsAndAGroupThatNoLongerSeparates) {
  EXPECT_EQ(RangesText({}), "");
  EXPECT_EQ(RangesText({7}), "7");
  EXPECT_EQ(RangesText({1, 2, 5, 6, 7, 20}), "1, 2, 5–7 i 20");
  ObservationTable t{};
  for (int i = 1; i <= kObservations; ++i) t[i][11] = i % 3 ? 0.1 : -0.1;  // both mostly positive
  EXPECT_EQ(SeparationSentence(t).rfind("Składowa 1 nie oddziela teraz obserwacji 1–9 od 10–20", 0), 0u);
  for (int i = 1; i <= kObservations; ++i) t[i][11] = i <= 9 ? 0.2 : -0.2;
  t[3][11] = 0.001;  // worded 0,00: on neither side, so not with its group
  EXPECT_TRUE(Has(SeparationSentence(t), "pierwsza grupa ma przeważnie wyniki dodatnie, druga ujemne. "
                                         "Za swoją grupą nie idzie obserwacja 3."));
}

TEST(ChangeNote, ComponentTwoComesBackReversedAndAnUndoTurnsItBack) {
  const ShownComponents start = Start(), edited = Edited(start, 1, 1, 0.5);
  ASSERT_LT(Dot(start, edited, 2), kReversedBelow);
  ASSERT_GT(Dot(start, edited, 1), kTurnedUpTo);
  const std::string note = ChangeNote(start, edited);
  EXPECT_EQ(note.rfind("Od ostatnio pokazanych składowych zmieniona wartość: zmienna 1, obserwacja 1 z " +
                           PolishNumber(start.Table[1][1]) + " na 0,50. Składowa 1: 56% wariancji, przedtem "
                           "59%; składowa 2: 12% wariancji, przedtem 10%.", 0), 0u) << note;
  EXPECT_TRUE(Has(note, "Największy ładunek składowej 2: zmienna 1 (0,71), przedtem zmienna 8 (0,76).")) << note;
  EXPECT_FALSE(Has(note, "Największy ładunek składowej 1")) << note;
  EXPECT_TRUE(Has(note, "Składowa 2 wróciła odwrócona")) << note;
  EXPECT_FALSE(Has(note, "Składowa 1 wróciła") || Has(note, "inny kierunek")) << note;
  EXPECT_FALSE(Has(note, "na składowej 1 ")) << "no score changed side on component 1: " << note;

  const std::string back = ChangeNote(edited, start);
  EXPECT_TRUE(Has(back, "z 0,50 na " + PolishNumber(start.Table[1][1]) + ". Składowa 1: 59% wariancji, przedtem 56%"));
  EXPECT_TRUE(Has(back, "Składowa 2 wróciła odwrócona")) << back;
  EXPECT_EQ(ChangeNote(start, start), "") << "nothing changed, nothing to tell";
}

TEST(ChangeNote, ObservationTwentyCrossesComponentOneAndManyCellsAreCounted) {
  const ShownComponents start = Start(), edited = Edited(start, 20, 2, 0.5);
  ASSERT_LT(start.Table[20][11], 0.0);
  ASSERT_GT(edited.Table[20][11], 0.0);
  const std::string note = ChangeNote(start, edited);
  EXPECT_TRUE(Has(note, "Wyniki o zmienionym znaku: na składowej 1 obserwacja 20")) << note;
  EXPECT_TRUE(Has(SeparationSentence(edited.Table), "Każda obserwacja idzie za swoją grupą."));

  ObservationTable t = start.Table;
  for (int i = 1; i <= 5; ++i) t[i][4] = 0.25;
  const std::string many = ChangeNote(start, Shown(t));
  EXPECT_TRUE(Has(many, "zmienione wartości: zmienna 4, obserwacja 1 z ")) << many;
  EXPECT_TRUE(Has(many, "zmienna 4, obserwacja 3 z " + PolishNumber(start.Table[3][4]) + " na 0,25 i jeszcze 2.")) << many;
}

// The window: no note at start; after an edit the components view brings one, in the window
// under the chart, in the description, the help and the table; a repaint keeps it, the next edit
// hides it, and an undo that brings back the components last shown has none.
class NoteInWindow : public WindowFixture {
 protected:
  QLabel* NoteLabel() { return form->window().qt->findChild<QLabel*>("ChangeNote"); }
  std::string Shown() { return NoteLabel() && NoteLabel()->isVisible() ? NoteLabel()->text().toStdString() : ""; }
};

TEST_F(NoteInWindow, ShownUnderTheChartUntilTheNextEdit) {
  ShowAt();
  EXPECT_EQ(Shown(), "");
  const QSize box = Box()->size();
  Edit(20, 70, 40);  // variable 2, observation 1, from the components view
  form->Kl_A->Click();
  Settle();
  const TChartDescription d = form->Opis(nullptr);
  ASSERT_FALSE(d.Note.empty());
  ASSERT_NE(NoteLabel(), nullptr);
  EXPECT_EQ(Shown(), d.Note);
  EXPECT_TRUE(Has(d.Note, "zmienna 2, obserwacja 1 z ")) << d.Note;
  EXPECT_EQ(d.Description.substr(d.Description.size() - d.Note.size()), d.Note);
  EXPECT_EQ(Box()->size(), box) << "the window grew by the note; the chart kept its size";
  EXPECT_GE(NoteLabel()->geometry().top(), Box()->geometry().bottom());
  const THelpText help = HelpFor(ChartSummary(form->Table, true, form->Drawn, true),
                                 SeparationSentence(form->Table), d.Note);
  EXPECT_EQ(help.Sections.back().Paragraphs.back(), d.Note);
  EXPECT_TRUE(Has(form->OpisTabeli(nullptr).Note, d.Note));

  Resize(600, 500 + NoteLabel()->height());
  EXPECT_EQ(Shown(), d.Note) << "a repaint tells of no new change";

  Edit(20, 70, 60);
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(form->Opis(nullptr).Note, "");
  Key(Qt::Key_Z, Qt::ControlModifier);  // back to the components last shown
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(form->Opis(nullptr).Note, "");
}

}  // namespace

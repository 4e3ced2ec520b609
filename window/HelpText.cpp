/*
 * Builds the help window from a fixed list of headings, paragraphs and items, then appends a last
 * section about the current chart. The list is read in order; each heading opens a section, and
 * the entries after it go to that section's paragraphs or items by kind. Their order in the array
 * is therefore kept only within each kind. The final section takes the summary text and, when they
 * are not empty, the separation sentence and the change note.
 */
#include "window/HelpText.h"

namespace {

// Tags an entry of the help list with where HelpFor puts it: a new section, its paragraphs or its
// list.
enum Kind { kHeading, kParagraph, kItem };
struct Words {
  Kind kind;
  // Points to a string literal, so the list needs no storage of its own.
  const char* text;
};

// Short sentences for a first-year student; each term is explained where it first appears. A
// heading starts a section; its paragraphs come first, then its list.
const Words kHelp[] = {
    {kHeading, "Co pokazuje ten program"},
    {kParagraph, "Ten program pokazuje, jak analiza składowych głównych streszcza tabelę liczb."},
    {kParagraph, "Tabela ma 20 obserwacji, na przykład 20 osób, i 10 zmiennych, czyli cech zmierzonych u "
     "każdej z nich. Wariancja mówi, jak bardzo wartości różnią się między obserwacjami. "
     "Składowa główna to nowa oś, ważona suma zmiennych, wzdłuż której obserwacje różnią się "
     "najbardziej. Składowa 1 niesie najwięcej wariancji, składowa 2 najwięcej z tego, co "
     "zostaje."},
    {kParagraph, "Waga zmiennej w składowej to jej ładunek: im dalej od zera, tym mocniej zmienna składa "
     "się na składową, a znak mówi, czy rośnie razem z nią, czy maleje. Wynik obserwacji to "
     "jej miejsce na osi składowej."},
    {kHeading, "Skąd są te dane"},
    {kParagraph, "Tabelę zrobił generator liczb losowych, tak że obserwacje 1 do 9 i obserwacje 10 do "
     "20 pochodzą z dwóch grup. Każda zmienna różni się między grupami o inną wielkość i w inną "
     "stronę: przy jednych zmiennych druga grupa ma wartości większe, przy innych mniejsze. "
     "Składowa, która oddziela te dwie grupy, pokazuje tę różnicę: wyniki jednej grupy leżą po "
     "jednej stronie jej osi, drugiej po drugiej, a znak ładunku zmiennej mówi, w którą stronę ta "
     "zmienna różni grupy."},
    {kHeading, "Jak czytać wykres"},
    {kItem, "Czerwone paski to zmienne 1 do 10, od góry. Żółte kwadraty to wartości 20 obserwacji, "
     "od lewej do prawej: im wyżej kwadrat, tym większa wartość. Środek paska to zero, na "
     "początku średnia zmiennej."},
    {kItem, "Dwa czarne paski pod nimi to wyniki obserwacji na składowej 1 i na składowej 2, w tej "
     "samej kolejności obserwacji. Są tak przeskalowane, że największy z nich ma wielkość 0,3."},
    {kItem, "Kreskowane słupki po prawej to ładunki: lewa pionowa oś należy do składowej 1, prawa do "
     "składowej 2. Słupek leży na wysokości swojej zmiennej. Słupek w prawo od osi to ładunek "
     "dodatni, w lewo ujemny; im dłuższy, tym mocniej zmienna składa się na składową."},
    {kItem, "Procenty obok czarnych pasków mówią, jaką część całej wariancji niesie składowa 1 "
     "(górny) i składowa 2 (dolny)."},
    {kHeading, "Jak zmienić wartość"},
    {kItem, "Myszą: naciśnij przycisk myszy na czerwonym pasku, w miejscu obserwacji, i puść go na "
     "wysokości, którą ma mieć wartość."},
    {kItem, "Palcem tak samo: dotknij paska i oderwij palec na nowej wysokości."},
    {kItem, "Po każdej zmianie okno pokazuje same dane. Przycisk „Oblicz składowe główne” albo "
     "Alt+O liczy składowe główne zmienionej tabeli."},
    {kItem, "Z klawiatury: w tabeli danych (klawisz T) wpisz nową wartość, liczbę od -0,5 do 0,5, "
     "z przecinkiem, i naciśnij Enter. Enter na wybranym punkcie wykresu otwiera tabelę w jego "
     "komórce."},
    {kItem, "Każdą zmianę można cofnąć: Ctrl+Z cofa ostatnią, aż do tabeli z początku, a Ctrl+Y "
     "albo Ctrl+Shift+Z przywraca cofniętą."},
    {kHeading, "Klawisze"},
    {kItem, "Tab: przejście do wykresu, po przycisku, gdy jest widoczny."},
    {kItem, "Strzałki w dół i w górę: następna i poprzednia zmienna. Pierwszy klawisz wybiera "
     "zmienną 1, obserwację 1."},
    {kItem, "Strzałki w prawo i w lewo: następna i poprzednia obserwacja. Home i End: pierwsza i "
     "ostatnia obserwacja, Ctrl+Home i Ctrl+End: pierwsza i ostatnia zmienna."},
    {kItem, "Page Up i Page Down albo Shift ze strzałką w górę lub w dół: wartość wybranego punktu o "
     "jeden piksel wyżej lub niżej, Shift+Page Up i Shift+Page Down o dziesięć."},
    {kItem, "Alt+O: składowe główne zmienionej tabeli."},
    {kItem, "T: tabela danych, z wynikami i ładunkami w widoku składowych. Enter: wpisanie wartości "
     "wybranego punktu. W tabeli strzałki przechodzą między komórkami, pisanie albo Enter zaczyna "
     "wpisywanie, Escape zamyka tabelę."},
    {kItem, "Ctrl+Z: cofnięcie ostatniej zmiany. Ctrl+Y albo Ctrl+Shift+Z: jej przywrócenie."},
    {kItem, "F1 albo znak zapytania: ta pomoc. Escape albo przycisk „Zamknij” ją zamyka."},
};

}  // namespace

// Rebuilds the whole help on every call from the fixed list, so the fixed sections read the same
// each time.
THelpText HelpFor(const std::string& summary, const std::string& separation,
                  const std::string& changeNote) {
  THelpText help;
  // Captions for the window, its close button and the button that opens the data table.
  help.Title = "Pomoc";
  help.CloseCaption = "Zamknij";
  help.TableCaption = "Tabela danych";
  // The list must begin with a heading, because an entry before any section would be added to
  // back() of an empty vector. Paragraphs and items are kept apart, so a section shows its
  // paragraphs before its list whatever their order in the array.
  for (const Words& w : kHelp) {
    // The title comes first, then empty paragraph and item lists for the entries that follow.
    if (w.kind == kHeading) help.Sections.push_back({w.text, {}, {}});
    else if (w.kind == kParagraph) help.Sections.back().Paragraphs.push_back(w.text);
    else help.Sections.back().Items.push_back(w.text);
  }
  // The summary goes in even when it is empty, as it is before the first paint.
  help.Sections.push_back({"Co teraz pokazuje wykres", {summary}, {}});
  // Pointers avoid copying the strings; separation comes before the change note, and either is
  // skipped when empty.
  for (const std::string* more : {&separation, &changeNote})
    if (!more->empty()) help.Sections.back().Paragraphs.push_back(*more);
  return help;
}

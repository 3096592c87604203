#include "app/TCourseApp.h"

#include "course/CommandTable.h"
#include "app/CourseMenus.h"
#include "search/SearchCommands.h"
#include "app/Palettes.h"
#include "examples/ExampleFile.h"
#include "places/TBookmarkList.h"
#include "places/TBookmarksDialog.h"
#include "app/TCourseStatusLine.h"
#include "framework/base/Cp437.h"
#include "framework/dialogs/TButton.h"
#include "framework/dialogs/TInputLine.h"
#include "framework/dialogs/TLabel.h"
#include "lessons/model/Lesson.h"
#include "lessons/TWindowListDialog.h"
#include "framework/base/Cp437.h"
#include "framework/base/Cp437Literal.h"
#include "framework/base/PrintStr.h"
#include "framework/program/TDeskTop.h"
#include "framework/menus/TMenuBar.h"
#include "framework/platform/Platform.h"
#include "gadgets/TDateView.h"
#include "gadgets/TFreeMemView.h"
#include "gadgets/TTimeView.h"
#include "info/HelpPage.h"
#include "info/HelpPages.h"
#include "info/MessageBox.h"
#include "info/WelcomeWindow.h"
#include "lessons/TLessonViewer.h"
#include "lessons/TLessonWindow.h"
#include "framework/dialogs/THistoryList.h"
#include "state/StateFile.h"

#include <algorithm>
#include <map>
#include <cerrno>
#include <stdexcept>

using namespace cp437::literals;

TCourseApp::TCourseApp() {
    Init();
    // A lesson window in front enables it.
    DisableCommand(cmReflow);
}

TCourseApp::~TCourseApp() = default;

SearchCommands& TCourseApp::Search() {
    if (!search_) search_ = std::make_unique<SearchCommands>(*this);
    return *search_;
}

TPalette TCourseApp::GetPalette() const { return coursePalettes()[static_cast<std::size_t>(AppPalette)]; }

void TCourseApp::InitMenuBar() {
    TRect r = GetExtent();
    r.b.y = r.a.y + 1;
    MenuBar = new TMenuBar(r, courseMenuTree());
}

void TCourseApp::InitStatusLine() {
    TRect r = GetExtent();
    r.a.y = r.b.y - 1;
    StatusLine = new TCourseStatusLine(r, courseStatusDefs());
}

void TCourseApp::Idle() {
    TApplication::Idle();
    if (DateView) DateView->Update();
    if (TimeView) TimeView->Update();
    if (FreeMemView) FreeMemView->Update();
}

int TCourseApp::idleTimeoutMs() const {
    int ms = TApplication::idleTimeoutMs();
    auto sooner = [&ms](int t) {
        if (t >= 0 && (ms < 0 || t < ms)) ms = t;
    };
    // The date and the time change only at a minute's turn.
    if ((TimeView && TimeView->GetState(sfVisible)) || (DateView && DateView->GetState(sfVisible))) {
        const LocalTime t = Platform::current().clock().now();
        sooner(60'000 - t.second * 1000 - t.hundredths * 10);
    }
    if (FreeMemView) sooner(FreeMemView->msUntilReading());
    return ms;
}

void TCourseApp::OutOfMemory() { MessageBox("No hay memoria suficiente."_cp, nullptr, mfError | mfOKButton); }

void TCourseApp::WriteShellMsg() { PrintStr("Teclea EXIT para volver a TIVEL... "_cp); }

namespace {

// The interpreter's name as the message box can show it: code page 437,
// control characters as "?", a long path cut at its start.
std::string shownProgram(const std::string& name) {
    std::string text;
    try {
        text = cp437::fromUtf8(name);
    } catch (const std::invalid_argument&) {
        for (unsigned char c : name) text += c < 0x80 ? static_cast<char>(c) : '?';
    }
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    constexpr std::size_t kRoom = 66;  // two rows of the box
    if (text.size() > kRoom) text = "..." + text.substr(text.size() - (kRoom - 3));
    return text;
}

std::string_view shellReason(const ShellOutcome& outcome) {
    switch (outcome.failure) {
    case ShellFailure::NotFound: return "no se encuentra."_cp;
    case ShellFailure::IsDirectory: return "es un directorio."_cp;
    case ShellFailure::NotExecutable: return "no es ejecutable."_cp;
    case ShellFailure::ExecFailed:
        switch (outcome.error) {
        case ENOENT: return "no se encuentra el intérprete que pide."_cp;
        case ENOEXEC: return "no es un programa."_cp;
        case EACCES: return "no es ejecutable."_cp;
        default: return "no se pudo ejecutar."_cp;
        }
    default: return {};
    }
}

} // namespace

void TCourseApp::ShellFailed(const ShellOutcome& outcome) {
    if (outcome.failure == ShellFailure::NoneNamed) {
        MessageBox("\x03" "No hay intérprete de órdenes:\r\x03ni COMSPEC ni SHELL tienen valor."_cp, nullptr,
                   mfError | mfOKButton);
        return;
    }
    // The name goes in as a parameter: a "%" in it is no directive.
    const std::string program = shownProgram(outcome.program);
    const FormatArg args[] = {std::string_view(program), shellReason(outcome)};
    const std::span<const FormatArg> params(args);
    // Wide enough for the name on one row, where the desktop allows.
    const int w = std::clamp(static_cast<int>(program.size()) + 8, 40, std::max(Desktop->size.x, 40));
    TRect r(0, 0, w, 9);
    r.Move((Desktop->size.x - w) / 2, (Desktop->size.y - 9) / 2);
    MessageBoxRect(r, "\x03" "No se puede abrir el intérprete\r\x03%s\r\x03%s"_cp, &params, mfError | mfOKButton);
}

void TCourseApp::InsertGadgets() {
    TRect r = GetExtent();
    const int w = r.b.x;
    FreeMemView = Insert(std::make_unique<TFreeMemView>(TRect(w - 13, 0, w, 1)));
    TimeView = Insert(std::make_unique<TTimeView>(TRect(w - 20, 0, w - 13, 1)));
    DateView = Insert(std::make_unique<TDateView>(TRect(w - 30, 0, w - 20, 1)));
    placeGadgets();
}

void TCourseApp::ChangeBounds(const TRect& bounds) {
    TApplication::ChangeBounds(bounds);
    placeGadgets();
}

// Side by side against the right end of the top row, date, time, free
// memory, clear of the menu titles: on a row too narrow for all three the
// free memory gives way first, then the time, then the date (hidden, they
// come back when the row is wide enough).
void TCourseApp::placeGadgets() {
    struct Gadget {
        TView* view;
        int width;
    };
    const Gadget gadgets[] = {{DateView, 10}, {TimeView, 7}, {FreeMemView, 13}};
    if (!DateView || !TimeView || !FreeMemView) return;
    auto* bar = dynamic_cast<TMenuBar*>(MenuBar);
    const int free = bar ? bar->TitlesEnd() : 0;
    int shown = 3, width = 30;
    while (shown > 0 && size.x - width < free) width -= gadgets[--shown].width;
    int x = size.x - width;
    for (int i = 0; i < 3; ++i) {
        TView* v = gadgets[i].view;
        if (i < shown) {
            v->MoveTo(x, 0);
            v->Show();
            x += gadgets[i].width;
        } else {
            v->Hide();
        }
    }
}

// A window's bounds where the desktop holds them, else the whole desktop, so
// that its frame, its icons and its scroll bar are all on screen (and it
// goes on filling the desktop as that changes).
TRect TCourseApp::initialBounds(const TRect& wanted) const {
    if (Desktop && (Desktop->size.x < wanted.b.x || Desktop->size.y < wanted.b.y)) return Desktop->GetExtent();
    return wanted;
}

void TCourseApp::ShowWelcomeWindow() {
    if (Desktop) Desktop->Insert(newWelcomeWindow(initialBounds(TRect(0, 0, 80, 23))));
}

namespace {

// The lowest window number from 1 to 9 that no window on the desktop
// carries, or none.
int freeWindowNumber() {
    bool used[10] = {};
    for (TView* p : Desktop->subviews())
        if (auto* w = dynamic_cast<TWindow*>(p); w && w->number > 0 && w->number < 10) used[w->number] = true;
    for (int n = 1; n < 10; ++n)
        if (!used[n]) return n;
    return wnNoNumber;
}

} // namespace

TLessonWindow* TCourseApp::OpenLesson(std::string_view title, const char* text, std::uint16_t lesson) {
    // A lesson's block names it, whoever opens it.
    if (lesson == 0)
        for (const LessonEntry& e : lessonTable())
            if (e.text == text) lesson = e.command;
    // 80 by 23, centred by the desktop.
    TRect r = initialBounds(TRect(0, 0, 80, 23));
    auto w = std::make_unique<TLessonWindow>(r, title, text, freeWindowNumber(), lesson);
    w->options |= ofCentered;
    return Desktop->Insert(std::move(w));
}

TLessonWindow* TCourseApp::FrontLesson() const {
    return Desktop ? dynamic_cast<TLessonWindow*>(Desktop->current) : nullptr;
}

DesktopState TCourseApp::CaptureState() const {
    DesktopState s;
    if (Desktop) {
        const std::vector<TView*> views = Desktop->subviews();
        for (auto it = views.rbegin(); it != views.rend(); ++it) {
            auto* w = dynamic_cast<TLessonWindow*>(*it);
            if (!w || !findLesson(w->lesson())) continue;
            DesktopState::Window k;
            k.lesson = w->lesson();
            k.bounds = w->ownBounds();
            // A desktop squeezed to nothing gave them; kept as the least one.
            k.area = {std::max(w->ownArea().x, 1), std::max(w->ownArea().y, 1)};
            if (k.bounds.Empty()) k.bounds = TRect(0, 0, 80, 23);
            k.zoomed = w->fillsOwner();
            k.unzoomed = w->zoomRect.Empty() ? k.bounds : w->zoomRect;
            k.topLine = w->viewer->TopLine();
            k.reflow = w->Reflow();
            k.column = w->viewer->delta.x;
            s.windows.push_back(k);
        }
    }
    s.bookmarks = Bookmarks;
    for (std::uint8_t id : THistoryList::ids()) s.histories.push_back({id, THistoryList::entries(id)});
    return s;
}

void TCourseApp::RestoreState(const DesktopState& kept) {
    for (const DesktopState::Window& k : kept.windows) {
        const LessonEntry* lesson = findLesson(static_cast<std::uint16_t>(k.lesson));
        if (!lesson) continue;
        TLessonWindow* w = OpenLesson(lesson->title, lesson->text, lesson->command);
        if (!w) continue;
        w->Place(k.bounds, k.area);
        w->zoomRect = k.unzoomed;
        w->SetReflow(k.reflow);
        w->viewer->ScrollToLine(k.topLine, k.column);
    }
    Bookmarks = kept.bookmarks;
    if (Bookmarks.size() > DesktopState::kMaxBookmarks)
        Bookmarks.erase(Bookmarks.begin(), Bookmarks.end() - DesktopState::kMaxBookmarks);
    for (const DesktopState::History& h : kept.histories)
        for (auto e = h.entries.rbegin(); e != h.entries.rend(); ++e) THistoryList::add(h.id, *e);
}

void TCourseApp::RestoreFrom(const StateFile& file) {
    // Counted once a lesson: a hundred bookmarks in one lesson would
    // otherwise read its block a hundred times.
    std::map<int, int> counts;
    StateFile::Loaded loaded = file.load([&](int number) {
        auto [at, fresh] = counts.try_emplace(number, 0);
        if (fresh) at->second = lessonLineCount(number);
        return at->second;
    });
    if (loaded.kind == StateFile::Loaded::Kind::ok) {
        RestoreState(loaded.state);
    } else if (loaded.kind == StateFile::Loaded::Kind::bad) {
        stateNotice_ = std::move(loaded.why);
        TEvent e = TEvent::command(cmStateNotice);
        PutEvent(e);
    }
}

void TCourseApp::showStateNotice() {
    if (stateNotice_.empty()) return;
    const std::string why = std::move(stateNotice_);
    stateNotice_.clear();
    const std::string msg = std::string("No se pudo recuperar la sesión anterior: el estado guardado "_cp) + why +
                            std::string(". Se ha apartado como state.bad."_cp);
    MessageBox(msg, nullptr, mfWarning | mfOKButton);
}

void TCourseApp::AddBookmark() {
    TLessonWindow* w = FrontLesson();
    if (!w || !findLesson(w->lesson())) return;
    const DesktopState::Bookmark mark{w->lesson(), w->viewer->TopLine()};
    std::erase(Bookmarks, mark);
    Bookmarks.push_back(mark);
    if (Bookmarks.size() > DesktopState::kMaxBookmarks)
        Bookmarks.erase(Bookmarks.begin(), Bookmarks.end() - DesktopState::kMaxBookmarks);
}

void TCourseApp::ShowBookmarks() {
    if (Bookmarks.empty()) {
        MessageBox("\x03" "No hay marcadores.\r\x03" "Ctrl+K marca la línea de arriba de la lección."_cp, nullptr,
                   mfInformation | mfOKButton);
        return;
    }
    auto d = ValidView(std::make_unique<TBookmarksDialog>(Desktop->size, Bookmarks));
    if (!d) return;
    if (Desktop->ExecView(d.get()) != cmOK) return;
    const int chosen = d->list->focused;
    if (chosen < 0 || chosen >= static_cast<int>(Bookmarks.size())) return;
    const DesktopState::Bookmark mark = Bookmarks[static_cast<std::size_t>(chosen)];
    GoToLine(mark.lesson, mark.line);
}

void TCourseApp::GoToLine(int number, int line) {
    const LessonEntry* lesson = findLesson(static_cast<std::uint16_t>(number));
    if (!lesson || !Desktop) return;
    TLessonWindow* w = nullptr;
    for (TView* p : Desktop->subviews())
        if (auto* lw = dynamic_cast<TLessonWindow*>(p); lw && lw->lesson() == lesson->command) {
            w = lw;
            break;
        }
    if (w) w->Select();
    else w = OpenLesson(lesson->title, lesson->text, lesson->command);
    if (w) w->viewer->ScrollToLine(line, w->viewer->delta.x);
}

namespace {

std::uint16_t tell(std::string_view format, std::initializer_list<FormatArg> args, std::uint16_t options) {
    const std::vector<FormatArg> params(args);
    const std::span<const FormatArg> span(params);
    return MessageBox(format, &span, options);
}

// Asks for the name of the file; false when the reader cancels.
bool askFileName(std::string& name) {
    const TPoint d = Desktop->size;
    const int w = std::min(56, d.x), h = std::min(8, d.y);
    TRect r(0, 0, w, h);
    r.Move((d.x - w) / 2, (d.y - h) / 2);
    auto dialog = std::make_unique<TDialog>(r, "Guardar el ejemplo"_cp);
    auto* input = dialog->Insert(std::make_unique<TInputLine>(TRect(3, 3, w - 3, 4), 255));
    dialog->Insert(std::make_unique<TLabel>(TRect(2, 2, w - 3, 3), "~N~ombre del fichero:"_cp, input));
    const int bx = std::max((w - 26) / 2, 1);
    dialog->Insert(std::make_unique<TButton>(TRect(bx, h - 3, bx + 12, h - 1), "~G~uardar"_cp, cmOK, bfDefault));
    dialog->Insert(std::make_unique<TButton>(TRect(bx + 14, h - 3, bx + 26, h - 1), "Cancelar"_cp, cmCancel, bfNormal));
    input->setText(name);
    input->Select();
    auto checked = Application->ValidView(std::move(dialog));
    if (!checked) return false;
    if (Desktop->ExecView(checked.get()) != cmOK) return false;
    name = input->data;
    return true;
}

} // namespace

void TCourseApp::SaveExample() {
    TLessonWindow* w = FrontLesson();
    const LessonEntry* entry = w ? findLesson(w->lesson()) : nullptr;
    if (!entry) {
        MessageBox("\x03" "No hay ninguna lección delante."_cp, nullptr, mfInformation | mfOKButton);
        return;
    }
    const Lesson lesson = Lesson::fromBlock(entry->command, entry->title, entry->text);
    const auto scan = ProgramListing::find(lesson.lines);
    const ProgramListing* program = ExampleFile::find(scan.listings, w->viewer->TopLine());
    if (!program) {
        MessageBox("\x03" "No hay ningún programa completo desde la primera línea de la ventana hasta el final de la lección."_cp,
                   nullptr, mfInformation | mfOKButton);
        return;
    }
    std::string name = program->name + ".pas";
    for (;;) {
        if (!askFileName(name)) return;
        const auto first = name.find_first_not_of(' ');
        const auto last = name.find_last_not_of(' ');
        name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
        if (name.empty()) {
            MessageBox("\x03" "Falta el nombre del fichero."_cp, nullptr, mfError | mfOKButton);
            continue;
        }
        const std::filesystem::path path(cp437::toUtf8(name));
        const ExampleFile::Found found = ExampleFile::at(path);
        if (found == ExampleFile::Found::folder || found == ExampleFile::Found::other) {
            tell(found == ExampleFile::Found::folder ? "\x03" "No se puede guardar «%s»:\r\x03" "es una carpeta."_cp
                                                      : "\x03" "No se puede guardar «%s»:\r\x03" "no es un fichero corriente."_cp,
                 {std::string_view(name)}, mfError | mfOKButton);
            continue;
        }
        if (found == ExampleFile::Found::file &&
            tell("\x03" "«%s» ya existe. ¿Reemplazarlo?"_cp, {std::string_view(name)},
                 mfConfirmation | mfYesButton | mfNoButton) != cmYes)
            continue;
        const std::string why = ExampleFile::write(path, program->text);
        if (!why.empty()) {
            tell("\x03" "No se pudo guardar «%s»:\r\x03%s."_cp, {std::string_view(name), std::string_view(why)}, mfError | mfOKButton);
            continue;
        }
        tell("\x03" "Guardado en «%s»."_cp, {std::string_view(name)}, mfInformation | mfOKButton);
        return;
    }
}

void TCourseApp::StepLesson(int direction) {
    TLessonWindow* w = FrontLesson();
    if (!w) return;
    const std::vector<std::uint16_t> order = courseLessonOrder();
    auto at = std::find(order.begin(), order.end(), w->lesson());
    if (at == order.end()) return;
    const auto index = at - order.begin() + direction;
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(order.size())) return;
    const LessonEntry* next = findLesson(order[static_cast<std::size_t>(index)]);
    if (next) w->ShowLesson(next->title, next->text, next->command);
}

void TCourseApp::ShowWindowList() {
    auto d = ValidView(std::make_unique<TWindowListDialog>(Desktop));
    if (!d) return;
    // The choice is read before the dialog goes; the window it names is
    // still on the desktop, as closing one takes it off the list.
    if (Desktop->ExecView(d.get()) != cmOK) return;
    if (TWindow* w = d->Chosen()) w->Select();
}

void TCourseApp::ShowGeneralHelp() { showGeneralHelp(); }
void TCourseApp::ShowAuthorHelp() { showAuthorHelp(); }
void TCourseApp::ShowLatestVersionHelp() { showLatestVersionHelp(); }
void TCourseApp::ShowExtendedEditionHelp() { showExtendedEditionHelp(); }

void TCourseApp::HandleEvent(TEvent& event) {
    TApplication::HandleEvent(event);
    if (event.what != evCommand) return;
    const std::uint16_t command = event.message.command;
    switch (command) {
    case cmHelpGeneral: ShowGeneralHelp(); break;
    case cmHelpAuthor: ShowAuthorHelp(); break;
    case cmHelpLatestVersion: ShowLatestVersionHelp(); break;
    case cmHelpExtendedEdition: ShowExtendedEditionHelp(); break;
    case cmShell: DosShell(); break;
    case cmStateNotice: showStateNotice(); break;
    case cmNextLesson: StepLesson(1); break;
    case cmPrevLesson: StepLesson(-1); break;
    case cmBookmark: AddBookmark(); break;
    case cmBookmarks: ShowBookmarks(); break;
    case cmSaveExample: SaveExample(); break;
    case cmWindowList: ShowWindowList(); break;
    case cmSearch: Search().Search(); break;
    case cmSearchNext: Search().SearchAgain(true); break;
    case cmSearchPrev: Search().SearchAgain(false); break;
    default:
        if (const LessonEntry* lesson = findLesson(command)) {
            OpenLesson(lesson->title, lesson->text, lesson->command);
            break;
        }
        if (!helpPagesOf(command).empty()) {
            showHelp(command);
            break;
        }
        return;
    }
    ClearEvent(event);
}

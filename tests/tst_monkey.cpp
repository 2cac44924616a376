// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Application.h"
#include "gui/CupChart.h"
#include "gui/ErrorReport.h"
#include "gui/FieldText.h"
#include "gui/Unit1.h"
#include "model/NumberFormat.h"

#include "support/MainWindowDriver.h"
#include "support/ModalWatcher.h"
#include "support/WebAddressRecorder.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <thread>

using namespace Qt::StringLiterals;

// A seeded monkey: random real input on the main window for a bounded time, as a class of children at
// the keyboard and mouse would give it. Mouse and key events go in through the window, as the platform
// delivers them, so grabs, focus, double-click detection and shortcuts take their ordinary paths.
//
// TOLVANE_MONKEY_SECONDS sets the time (20 s by default), TOLVANE_MONKEY_SEED the seed (by default one
// from the clock). The actions follow from the seed alone; the time decides only how many are run, so
// a run that fails replays with its seed.

namespace {

// No event a person causes may keep the window busy this long.
constexpr long long longestEventMs = 2000;

double budgetSeconds()
{
    const char* text = std::getenv("TOLVANE_MONKEY_SECONDS");
    return text && *text ? std::strtod(text, nullptr) : 20.0;
}

std::uint64_t seedFromEnvironmentOrClock()
{
    const char* text = std::getenv("TOLVANE_MONKEY_SEED");
    if (text && *text)
        return std::strtoull(text, nullptr, 0);
    // Mixed, so that runs started a moment apart differ in every digit; kept short enough to retype.
    auto mixed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebULL;
    return (mixed ^ (mixed >> 31)) % 1000000000;
}

long long steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What the monkey did last, in plain memory, so that a crash handler or the hang watch can print it
// when nothing else of the program can be trusted any more.
namespace journal {

constexpr int kept = 32;
constexpr std::size_t lineLength = 240;

char header[128];
char lines[kept][lineLength];
std::size_t baseLength[kept];
std::atomic<long long> begun{0};
std::atomic<bool> printed{false};
// When the event now running began (steadyMs), or -1 between events.
std::atomic<long long> eventBegan{-1};

void put(const char* text)
{
    std::size_t left = std::strlen(text);
    while (left > 0) {
#ifdef Q_OS_WIN
        const int written = ::_write(2, text, static_cast<unsigned>(left));
#else
        const ssize_t written = ::write(STDERR_FILENO, text, left);
#endif
        if (written <= 0)
            return;
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

void putNumber(long long value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits - 1, value).ptr;
    *end = '\0';
    put(digits);
}

// Once per run: the seed, how many actions had begun, why it stopped and the last actions, oldest first.
// Only write(2) and plain memory, so a signal handler may call it.
void print(const char* why)
{
    if (printed.exchange(true))
        return;
    const long long count = begun.load();
    put("\n");
    put(header);
    put(": ");
    put(why);
    put(" after ");
    putNumber(count);
    put(" actions; the last ones, oldest first:\n");
    for (long long i = std::max(0LL, count - kept); i < count; ++i) {
        put("  ");
        put(lines[i % kept]);
        put("\n");
    }
}

void copyInto(char* target, std::size_t room, const QByteArray& text)
{
    const std::size_t length = std::min(room - 1, static_cast<std::size_t>(text.size()));
    std::memcpy(target, text.constData(), length);
    target[length] = '\0';
}

void begin(const QString& what)
{
    const long long index = begun.load();
    char* line = lines[index % kept];
    copyInto(line, lineLength, what.toUtf8());
    baseLength[index % kept] = std::strlen(line);
    begun.store(index + 1);
}

// Puts `outcome` after the latest action's description, in place of the one put there before.
void note(const QString& outcome)
{
    const long long index = begun.load() - 1;
    if (index < 0)
        return;
    const std::size_t base = baseLength[index % kept];
    copyInto(lines[index % kept] + base, lineLength - base, outcome.toUtf8());
}

} // namespace journal

// A crash prints the journal, then goes on to whatever handler was there before (Qt Test's, or the
// sanitizer's), which ends the process as it would have.
#ifdef Q_OS_WIN
// Windows has the C signals alone: no SIGBUS, no handler masks, no stack of the handler's own.
constexpr int fatalSignals[] = {SIGSEGV, SIGFPE, SIGILL, SIGABRT};
void (*previousHandlers[NSIG])(int);

void onFatalSignal(int signal)
{
    journal::print(signal == SIGABRT ? "aborted" : "crashed");
    std::signal(signal, previousHandlers[signal]);
    std::raise(signal);
}

void reportCrashesWithTheJournal()
{
    for (const int signal : fatalSignals)
        previousHandlers[signal] = std::signal(signal, onFatalSignal);
}
#else
constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction previousHandlers[NSIG];

void onFatalSignal(int signal)
{
    journal::print(signal == SIGABRT ? "aborted" : "crashed");
    sigaction(signal, &previousHandlers[signal], nullptr);
    std::raise(signal);
}

void reportCrashesWithTheJournal()
{
    // A stack overflow leaves no stack for the handler; it needs one of its own.
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        static char alternateStack[1 << 16];
        stack_t own{};
        own.ss_sp = alternateStack;
        own.ss_size = sizeof alternateStack;
        sigaltstack(&own, nullptr);
    }
    struct sigaction action
    {
    };
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK;
    for (const int signal : fatalSignals)
        sigaction(signal, &action, &previousHandlers[signal]);
}
#endif

// An event that never returns cannot be timed by the code that sent it. This watch, on a thread of its
// own, prints the journal and aborts, so the crash report shows where the window hung. It aborts on its
// own thread: a signal sent to the busy thread could land inside the allocator, where a crash handler
// that starts a debugger would wait for it forever.
class HangWatch
{
public:
    HangWatch() : thread_([this] { watch(); }) {}
    ~HangWatch()
    {
        stop_ = true;
        thread_.join();
    }
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;

private:
    void watch()
    {
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const long long began = journal::eventBegan.load();
            // Once a crash is being reported, its handler may take its time.
            if (began >= 0 && !journal::printed && steadyMs() - began > longestEventMs) {
                journal::print("hung: one event has run for over 2 s");
                std::abort();
            }
        }
    }

    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Every choice the monkey makes comes from here, so one seed gives one run. Plain modulo gives the same
// sequence with every standard library; the bounds are small.
class Dice
{
public:
    explicit Dice(std::uint64_t seed) : random_(seed) {}

    std::uint64_t below(std::uint64_t bound) { return random_() % bound; }
    int between(int low, int high)
    {
        return low + static_cast<int>(below(static_cast<std::uint64_t>(high - low + 1)));
    }
    bool chance(unsigned percent) { return below(100) < percent; }
    double fraction() { return static_cast<double>(below(1 << 20)) / (1 << 20); }
    template <typename T, std::size_t n> const T& pick(const T (&items)[n]) { return items[below(n)]; }

private:
    std::mt19937_64 random_;
};

// What goes into a field: numbers a person types, the edges of the doubles, junk and long strings.
QString fieldText(Dice& dice, int longest)
{
    static const char* const plain[] = {"1",   "7",     "10", "50",   "100", "0.5",
                                        "2.5", "99.99", "-1", "-100", "3"};
    static const char* const edges[] = {"1e308",
                                        "1E308",
                                        "1.7976931348623157E308",
                                        "-1.7976931348623157E308",
                                        "-1e308",
                                        "8.98846567431158E307",
                                        "1e300",
                                        "3e-320",
                                        "4.9E-324",
                                        "-4.9E-324",
                                        "2.2250738585072014E-308",
                                        "1e-300",
                                        "1e-20",
                                        "1e9",
                                        "1000000001",
                                        "1000000002",
                                        "1000000003",
                                        "-0",
                                        "0",
                                        "1e-5",
                                        "123456789012345678901234567890"};
    static const char* const junk[] = {
        "",    " ",   "   ",  "abc",          "1,5",    "1e",      "e5",     "--1",       "+-1", "1.2.3",
        "NaN", "INF", "-inf", "0x10",         "1e400",  "-1e400",  "1e-400", "1 000",     ".",   "-",
        "+",   "e",   "1e+",  "\u0661\u0662", "\uff15", "1\u00a0", "\u00bd", "\U0001F600"};
    switch (dice.below(7)) {
    case 0:
    case 1:
        return QString::fromUtf8(dice.pick(plain));
    case 2: {
        QString digits = QString::number(dice.below(10000000));
        digits.insert(static_cast<qsizetype>(dice.below(static_cast<std::uint64_t>(digits.size()) + 1)),
                      u'.');
        if (dice.chance(30)) {
            digits += dice.chance(50) ? u"e-"_s : u"e"_s;
            digits += QString::number(dice.below(330));
        }
        return dice.chance(25) ? u'-' + digits : digits;
    }
    case 3:
    case 4:
        return QString::fromUtf8(dice.pick(edges));
    case 5:
        return QString::fromUtf8(dice.pick(junk));
    default: {
        static const char16_t alphabet[] = u"0123456789.e-+ ,x9999999";
        const int length = dice.between(20, longest);
        QString text;
        const bool oneDigit = dice.chance(50);
        const char16_t digit = alphabet[dice.below(10)];
        for (int i = 0; i < length; ++i)
            text += QChar(oneDigit ? digit : alphabet[dice.below(std::size(alphabet) - 1)]);
        return text;
    }
    }
}

// A text as the journal shows it: ASCII, short, quoted.
QString shown(const QString& text)
{
    QString out;
    for (const char32_t c : text.toUcs4()) {
        if (out.size() >= 40) {
            out += u"...("_s + QString::number(text.size()) + u" chars)"_s;
            break;
        }
        out += c >= 32 && c < 127 ? QString(QChar(c)) : u"\\u{"_s + QString::number(c, 16) + u'}';
    }
    return u'"' + out + u'"';
}

QString shown(QPoint point)
{
    return u"(%1,%2)"_s.arg(point.x()).arg(point.y());
}

QString shown(Qt::MouseButton button)
{
    return button == Qt::LeftButton ? u"left"_s : button == Qt::RightButton ? u"right"_s : u"middle"_s;
}

// The offscreen platform says this of every error box it shows; thousands of boxes would bury what
// matters.
QtMessageHandler passOnMessages = nullptr;

void dropPlatformChatter(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message != u"This plugin does not support propagateSizeHints()")
        passOnMessages(type, context, message);
}

} // namespace

class TestMonkey : public QObject
{
    Q_OBJECT

    MainWindowDriver form;
    ModalWatcher watcher;
    WebAddressRecorder desktop;
    std::uint64_t seed = 0;
    std::optional<Dice> dice;

    QStringList faults;
    std::int32_t stepsBefore = 0;
    long long commands = 0;
    long long refused = 0;
    long long boxesOutsideCommands = 0;
    int longestHistory = 0;
    qint64 slowestEventMs = 0;
    int burstClick = 0;
    int burstLength = 0;

    QWindow* window() const { return form->windowHandle(); }

    // A point kept where QTest can deliver it: inside the window or beyond its top or left edge.
    QPoint deliverable(QPoint at) const
    {
        const QSize size = window()->size();
        const QPoint kept(std::clamp(at.x(), -60, size.width() - 1),
                          std::clamp(at.y(), -60, size.height() - 1));
        // QTest takes the null point for the window's centre.
        return kept.isNull() ? QPoint(1, 0) : kept;
    }

    // The window's own coordinates of `point` on `widget`.
    QPoint onWindow(const QWidget* widget, QPoint point) const
    {
        return deliverable(widget->mapTo(form.get(), point));
    }

    // A displacement drawn within the bounds. The draws are made one after the other: the order in
    // which a function's arguments are worked out is the compiler's choice.
    QPoint offset(int lowX, int highX, int lowY, int highY)
    {
        const int x = dice->between(lowX, highX);
        const int y = dice->between(lowY, highY);
        return {x, y};
    }

    QPoint pointIn(const QRectF& area)
    {
        const double x = dice->fraction();
        const double y = dice->fraction();
        return (area.topLeft() + QPointF(x * area.width(), y * area.height())).toPoint();
    }

    // Runs one event with the hang watch on and times it.
    template <typename Event> void timed(Event&& event)
    {
        QElapsedTimer timer;
        journal::eventBegan = steadyMs();
        timer.start();
        event();
        const qint64 took = timer.elapsed();
        journal::eventBegan = -1;
        slowestEventMs = std::max(slowestEventMs, took);
        if (took > longestEventMs)
            faults << u"one event took %1 ms"_s.arg(took);
    }

    void press(Qt::MouseButton button, QPoint at)
    {
        timed([&] { QTest::mousePress(window(), button, {}, at); });
    }
    void release(Qt::MouseButton button, QPoint at)
    {
        timed([&] { QTest::mouseRelease(window(), button, {}, at); });
    }
    void click(Qt::MouseButton button, QPoint at)
    {
        press(button, at);
        release(button, at);
    }
    void doubleClick(Qt::MouseButton button, QPoint at)
    {
        timed([&] { QTest::mouseDClick(window(), button, {}, at); });
    }
    void move(QPoint at)
    {
        timed([&] { QTest::mouseMove(window(), at); });
    }
    // From `from` to `to` in a few uneven steps, as a hand moves.
    void moveAlong(QPoint from, QPoint to)
    {
        const int steps = dice->between(1, 6);
        for (int i = 1; i <= steps; ++i) {
            const QPoint jitter = offset(-3, 3, -3, 3);
            move(i == steps ? to : deliverable(from + (to - from) * i / steps + jitter));
        }
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        timed([&] { QTest::keyClick(window(), key, modifiers); });
    }
    void type(const QString& text)
    {
        for (const char32_t c : text.toUcs4()) {
            if (c >= 32 && c < 127)
                timed([&] { QTest::keyClick(window(), static_cast<char>(c)); });
            else
                timed([&] {
                    QTest::sendKeyEvent(QTest::Click, window(), Qt::Key_unknown, QString::fromUcs4(&c, 1),
                                        Qt::NoModifier);
                });
        }
    }
    // Lets the window catch up: layouts, the charts' scene updates and the repaint they ask for.
    void settle()
    {
        timed([] {
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        });
    }

    void begin(const QString& what)
    {
        journal::begin(u"#%1 at step %2: "_s.arg(journal::begun.load()).arg(form->mixState().stepCount) +
                       what);
    }

    // Runs after the program's own handler of each command button, with what it showed.
    void commandFinished(const QString& name)
    {
        ++commands;
        const QList<SeenBox> boxes = watcher.take();
        const MixState& state = form->mixState();
        QString outcome;
        verifyBoxes(boxes);
        if (!boxes.isEmpty()) {
            ++refused;
            if (boxes.size() > 1)
                faults << u"%1 showed %2 error boxes"_s.arg(name).arg(boxes.size());
            outcome = u" -> box "_s + shown(boxes[0].text);
        } else if (name == u"btn3") {
            verifyInitialised();
            outcome = u" -> started over"_s;
        } else {
            verifyTransferred(name);
            outcome = u" -> step %1"_s.arg(state.stepCount);
        }
        stepsBefore = state.stepCount;
        longestHistory = std::max(longestHistory, state.stepCount);
        if (burstLength > 0)
            outcome = u" (click %1 of %2%3)"_s.arg(burstClick).arg(burstLength).arg(outcome);
        journal::note(u" [%1%2]"_s.arg(name, outcome));
    }

    // Only the program's own error box opens, and it carries the program's caption.
    void verifyBoxes(const QList<SeenBox>& boxes)
    {
        for (const SeenBox& box : boxes)
            if (box.title != ApplicationTitle || box.icon != QMessageBox::Critical)
                faults << u"a message box \"%1\" (icon %2) said %3"_s.arg(box.title)
                              .arg(static_cast<int>(box.icon))
                              .arg(shown(box.text));
    }

    // After a transfer the four fields show the model's volumes, and the step count has gone up by one.
    void verifyTransferred(const QString& name)
    {
        const MixState& state = form->mixState();
        if (state.stepCount != stepsBefore + 1)
            faults << u"%1 went from step %2 to %3"_s.arg(name).arg(stepsBefore).arg(state.stepCount);
        const char16_t separator = decimalSeparatorOf(form.get());
        const QList<double> volumes = form.volumes();
        for (int i = 0; i < 4; ++i) {
            const QString expected = QString::fromStdU16String(numberToText(volumes[i], separator));
            const QString field = form.field(MainWindowDriver::fieldOrder[i + 1])->text();
            if (field != expected)
                faults << u"after %1 %2 shows %3 but holds %4"_s.arg(
                    name, MainWindowDriver::fieldOrder[i + 1], shown(field), shown(expected));
        }
    }

    // After initialise the model holds what the four fields read as, from step 0.
    void verifyInitialised()
    {
        const MixState& state = form->mixState();
        if (state.stepCount != 0)
            faults << u"initialise left step %1"_s.arg(state.stepCount);
        const char16_t separator = decimalSeparatorOf(form.get());
        const QList<double> volumes = form.volumes();
        for (int i = 0; i < 4; ++i) {
            const QString& name = MainWindowDriver::fieldOrder[i + 1];
            const QString text = form.field(name)->text();
            try {
                const double read = textToNumber(viewOf(text), separator);
                if (std::bit_cast<std::uint64_t>(read) != std::bit_cast<std::uint64_t>(volumes[i]))
                    faults << u"after initialise %1 reads %2 but the model holds %3"_s.arg(name)
                                  .arg(read, 0, 'g', 17)
                                  .arg(volumes[i], 0, 'g', 17);
            } catch (...) {
                faults << u"initialise went through with %1 in %2"_s.arg(shown(text), name);
            }
        }
    }

    // -- The actions. Each draws all its choices from the dice before or while it acts, never from
    // what the window shows, so a seed always gives the same actions.

    QPoint pointOnButton(const QString& name)
    {
        const QPushButton* button = form.button(name);
        return onWindow(button, pointIn(QRectF(button->rect()).adjusted(1, 1, -1, -1)));
    }

    void clickCommand(const QString& name)
    {
        const QPoint at = pointOnButton(name);
        begin(u"click %1 at %2"_s.arg(name, shown(at)));
        click(Qt::LeftButton, at);
    }

    // Double-clicks, and presses that slip off the button before the release, which click nothing.
    void fumbleCommand()
    {
        static const char* const names[] = {"btn1", "btn2", "btn3"};
        const QString name = QString::fromLatin1(dice->pick(names));
        const QPoint at = pointOnButton(name);
        if (dice->chance(50)) {
            begin(u"double-click %1 at %2"_s.arg(name, shown(at)));
            doubleClick(Qt::LeftButton, at);
        } else {
            const QPoint away = deliverable(at + offset(-300, 300, 30, 200));
            begin(u"press %1 at %2, slip off to %3"_s.arg(name, shown(at), shown(away)));
            press(Qt::LeftButton, at);
            moveAlong(at, away);
            release(Qt::LeftButton, away);
        }
    }

    // A run of transfers, as a class clicks its way through a long history.
    void burst()
    {
        if (dice->chance(70))
            typeInto(u"edt1"_s, QString::fromLatin1(dice->pick({"1", "3", "7", "10", "0.5", "25", "50"})), 0);
        burstLength = dice->chance(70) ? dice->between(1, 20) : dice->between(20, 300);
        const auto pattern = dice->below(3);
        begin(u"%1 transfers, %2"_s.arg(burstLength)
                  .arg(pattern == 0   ? u"each way in turn"_s
                       : pattern == 1 ? u"all into the red-wine cup"_s
                                      : u"either way at random"_s));
        for (burstClick = 1; burstClick <= burstLength && faults.isEmpty(); ++burstClick) {
            const bool intoRedCup = pattern == 0 ? burstClick % 2 == 1 : pattern == 1 || dice->chance(50);
            click(Qt::LeftButton, pointOnButton(intoRedCup ? u"btn1"_s : u"btn2"_s));
        }
        burstLength = 0;
    }

    // New starting volumes, more often than not, then initialise.
    void startOver()
    {
        if (dice->chance(60))
            for (int i = 1; i <= 4; ++i)
                typeInto(MainWindowDriver::fieldOrder[i], fieldText(*dice, 60), 0);
        clickCommand(u"btn3"_s);
    }

    // Clicks into a field, then replaces, adds to, pastes over or clears what is there.
    void typeInto(const QString& name, const QString& text, std::uint64_t how)
    {
        QLineEdit* field = form.field(name);
        const QPoint at = onWindow(field, pointIn(QRectF(field->rect()).adjusted(2, 2, -2, -2)));
        static const QString hows[] = {u"replace with"_s, u"add"_s, u"paste over with"_s, u"clear"_s};
        begin(u"click %1 at %2, %3 %4"_s.arg(name, shown(at), hows[how], how == 3 ? QString() : shown(text)));
        click(Qt::LeftButton, at);
        if (how != 1)
            key(Qt::Key_A, Qt::ControlModifier);
        if (how == 0 || how == 1) {
            type(text);
        } else if (how == 2) {
            QGuiApplication::clipboard()->setText(text);
            key(Qt::Key_V, Qt::ControlModifier);
        } else {
            key(dice->chance(50) ? Qt::Key_Backspace : Qt::Key_Delete);
        }
    }

    void typeIntoAField()
    {
        const QString name = MainWindowDriver::fieldOrder[dice->chance(40) ? 0 : dice->between(1, 4)];
        const auto how = dice->below(4);
        // Typed text stays short enough to type; a paste may be long.
        const QString text = fieldText(*dice, how == 2 ? 5000 : 120);
        typeInto(name, text, how);
    }

    void clickAField()
    {
        const QString name = MainWindowDriver::fieldOrder[dice->below(5)];
        QLineEdit* field = form.field(name);
        const QPoint at = onWindow(field, pointIn(QRectF(field->rect())));
        if (dice->chance(30)) {
            begin(u"double-click %1 at %2"_s.arg(name, shown(at)));
            doubleClick(Qt::LeftButton, at);
        } else {
            const QPoint to = onWindow(field, pointIn(QRectF(field->rect())));
            begin(u"drag across %1 from %2 to %3"_s.arg(name, shown(at), shown(to)));
            press(Qt::LeftButton, at);
            moveAlong(at, to);
            release(Qt::LeftButton, to);
        }
    }

    void pressKey()
    {
        struct Choice
        {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* name;
        };
        static const Choice keys[] = {
            {Qt::Key_Tab, {}, "Tab"},
            {Qt::Key_Tab, {}, "Tab"},
            {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
            {Qt::Key_Left, {}, "Left"},
            {Qt::Key_Right, {}, "Right"},
            {Qt::Key_Up, {}, "Up"},
            {Qt::Key_Down, {}, "Down"},
            {Qt::Key_Home, {}, "Home"},
            {Qt::Key_End, {}, "End"},
            {Qt::Key_PageUp, {}, "PageUp"},
            {Qt::Key_PageDown, {}, "PageDown"},
            {Qt::Key_Return, {}, "Return"},
            {Qt::Key_Enter, {}, "Enter"},
            {Qt::Key_Escape, {}, "Escape"},
            {Qt::Key_Space, {}, "Space"},
            {Qt::Key_Space, {}, "Space"},
            {Qt::Key_Backspace, {}, "Backspace"},
            {Qt::Key_Delete, {}, "Delete"},
            {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
            {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
            {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
            {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
            {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
            {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
            {Qt::Key_F1, {}, "F1"},
            {Qt::Key_F10, {}, "F10"},
            {Qt::Key_Menu, {}, "Menu"},
        };
        if (dice->chance(15)) {
            const auto letter = static_cast<int>(dice->below(26));
            begin(u"key Alt+%1"_s.arg(QChar(u'A' + letter)));
            key(static_cast<Qt::Key>(Qt::Key_A + letter), Qt::AltModifier);
            return;
        }
        const Choice& choice = dice->pick(keys);
        const QWidget* focus = form->focusWidget();
        begin(u"key %1 on %2"_s.arg(QString::fromLatin1(choice.name),
                                    focus ? focus->objectName() : u"the window"_s));
        key(choice.key, choice.modifiers);
    }

    // The pointer wanders over the window with no button held.
    void wander()
    {
        const QPoint from = onWindow(form.get(), pointIn(QRectF(form->rect())));
        const QPoint to = onWindow(form.get(), pointIn(QRectF(form->rect())));
        begin(u"move the pointer from %1 to %2"_s.arg(shown(from), shown(to)));
        move(from);
        moveAlong(from, to);
    }

    // A point for a gesture on a chart: mostly in the plot, sometimes on its edge, anywhere on the
    // view, or off it (over other widgets, or past the window's edge).
    QPoint chartPoint(const CupChart* view)
    {
        const QWidget* viewport = view;
        const QRectF plot = view->plotArea();
        const auto where = dice->below(100);
        const QPoint inPlot = pointIn(plot);
        const QPoint inView = pointIn(QRectF(viewport->rect()));
        const QPoint offView = pointIn(QRectF(viewport->rect()).adjusted(-150, -150, 150, 150));
        const int side = dice->between(0, 3);
        const int nudge = dice->between(-2, 2);
        QPoint at;
        if (where < 60) {
            at = inPlot;
        } else if (where < 70) {
            const QRect edge = plot.toAlignedRect();
            at = side == 0   ? QPoint(edge.left() + nudge, inPlot.y())
                 : side == 1 ? QPoint(edge.right() + nudge, inPlot.y())
                 : side == 2 ? QPoint(inPlot.x(), edge.top() + nudge)
                             : QPoint(inPlot.x(), edge.bottom() + nudge);
        } else if (where < 85) {
            at = inView;
        } else {
            at = offView;
        }
        return onWindow(viewport, at);
    }

    // Where a drag that began at `from` ends: on the spot, a pixel or two away, or anywhere.
    QPoint dragEnd(const CupChart* view, QPoint from)
    {
        const auto how = dice->below(100);
        const QPoint near = deliverable(from + offset(-3, 3, -3, 3));
        const QPoint far = chartPoint(view);
        return how < 15 ? from : how < 25 ? near : far;
    }

    void chartGesture()
    {
        const QString name = dice->chance(50) ? u"cht1"_s : u"cht2"_s;
        auto* view = form->findChild<CupChart*>(name);
        const auto gesture = dice->below(100);
        const QPoint from = chartPoint(view);
        if (gesture < 55) {
            const Qt::MouseButton button = gesture < 30 ? Qt::LeftButton : Qt::RightButton;
            const QPoint to = dragEnd(view, from);
            begin(u"%1-drag on %2 from %3 to %4"_s.arg(shown(button), name, shown(from), shown(to)));
            move(from);
            press(button, from);
            moveAlong(from, to);
            release(button, to);
        } else if (gesture < 67) {
            const Qt::MouseButton button = dice->chance(80) ? Qt::LeftButton : Qt::RightButton;
            begin(u"%1 double-click on %2 at %3"_s.arg(shown(button), name, shown(from)));
            doubleClick(button, from);
        } else if (gesture < 75) {
            const Qt::MouseButton button = dice->chance(50)   ? Qt::LeftButton
                                           : dice->chance(70) ? Qt::RightButton
                                                              : Qt::MiddleButton;
            begin(u"%1 click on %2 at %3"_s.arg(shown(button), name, shown(from)));
            click(button, from);
        } else if (gesture < 85) {
            wheel(view, from);
        } else if (gesture < 95) {
            bothButtons(view, name, from);
        } else {
            const QPoint to = chartPoint(view);
            begin(u"move over %1 from %2 to %3"_s.arg(name, shown(from), shown(to)));
            move(from);
            moveAlong(from, to);
        }
    }

    // Both buttons down at once, pressed and let go in either order, the pointer moving in between.
    void bothButtons(const CupChart* view, const QString& name, QPoint from)
    {
        const Qt::MouseButton first = dice->chance(50) ? Qt::LeftButton : Qt::RightButton;
        const Qt::MouseButton second = first == Qt::LeftButton ? Qt::RightButton : Qt::LeftButton;
        const QPoint middle = dragEnd(view, from);
        const QPoint to = dragEnd(view, middle);
        const bool firstUpFirst = dice->chance(50);
        begin(u"%1 down on %2 at %3, %4 down at %5, %6 up first at %7"_s.arg(
            shown(first), name, shown(from), shown(second), shown(middle),
            shown(firstUpFirst ? first : second), shown(to)));
        move(from);
        press(first, from);
        moveAlong(from, middle);
        press(second, middle);
        moveAlong(middle, to);
        release(firstUpFirst ? first : second, to);
        const QPoint last = dragEnd(view, to);
        moveAlong(to, last);
        release(firstUpFirst ? second : first, last);
    }

    void wheel(CupChart* view, QPoint at)
    {
        const bool vertical = dice->chance(80);
        const int notches = dice->between(-3, 3);
        const int delta = notches * (dice->chance(70) ? 120 : 15);
        const Qt::KeyboardModifiers modifiers = dice->chance(20) ? Qt::ControlModifier : Qt::NoModifier;
        begin(u"wheel %1 %2 on %3 at %4%5"_s.arg(delta)
                  .arg(vertical ? u"up/down"_s : u"sideways"_s)
                  .arg(nameOf(view), shown(at), modifiers != Qt::NoModifier ? u" with Ctrl"_s : QString()));
        QWidget* viewport = view;
        const QPoint local = viewport->mapFrom(form.get(), at);
        const QPoint angle = vertical ? QPoint(0, delta) : QPoint(delta, 0);
        timed([&] {
            QWheelEvent event(local, viewport->mapToGlobal(local), QPoint(), angle, Qt::NoButton, modifiers,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &event);
            QCoreApplication::processEvents();
        });
    }

    static QString nameOf(const QObject* object) { return object->objectName(); }

    // One action, drawn by weight: transfers are many so that long histories arise, initialise is rare
    // so that they can, and the charts and keys get their share.
    void act()
    {
        const auto draw = dice->below(100);
        if (draw < 22)
            clickCommand(dice->chance(50) ? u"btn1"_s : u"btn2"_s);
        else if (draw < 26)
            burst();
        else if (draw < 28)
            startOver();
        else if (draw < 30)
            fumbleCommand();
        else if (draw < 45)
            typeIntoAField();
        else if (draw < 48)
            clickAField();
        else if (draw < 83)
            chartGesture();
        else if (draw < 98)
            pressKey();
        else
            wander();
    }

    // What every action must leave behind.
    void verifyAfterAction()
    {
        // A popup (a field's context menu) is closed as a person would close it before going on.
        while (QWidget* popup = QApplication::activePopupWidget()) {
            journal::note(u" [closed popup %1]"_s.arg(QString::fromLatin1(popup->metaObject()->className())));
            popup->close();
        }
        settle();
        const QList<SeenBox> boxes = watcher.take();
        if (!boxes.isEmpty()) {
            boxesOutsideCommands += boxes.size();
            verifyBoxes(boxes);
            journal::note(u" [box outside a command: %1]"_s.arg(shown(boxes[0].text)));
        }
        if (!form->isVisible())
            faults << u"the main window is gone"_s;
    }

private Q_SLOTS:
    void initTestCase()
    {
        seed = seedFromEnvironmentOrClock();
        dice.emplace(seed);
        std::snprintf(journal::header, sizeof journal::header,
                      "monkey: seed %llu (replay with TOLVANE_MONKEY_SEED=%llu)",
                      static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
        qInfo("%s, %g s", journal::header, budgetSeconds());
        reportCrashesWithTheJournal();
        passOnMessages = qInstallMessageHandler(dropPlatformChatter);
        watcher.onModalWindow = [this](QWidget* window) {
            faults << u"a modal window other than the error box opened: %1 \"%2\""_s.arg(
                QString::fromLatin1(window->metaObject()->className()), window->windowTitle());
            window->close();
        };
    }

    void cleanup()
    {
        if (QTest::currentTestFailed())
            journal::print("failed");
        form.close();
    }

    void randomInputLeavesTheWindowWorking()
    {
        form.open();
        if (QTest::currentTestFailed())
            return;
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        for (const QString& name : {u"btn1"_s, u"btn2"_s, u"btn3"_s})
            connect(form.button(name), &QPushButton::clicked, this, [this, name] { commandFinished(name); });
        watcher.take();

        const HangWatch hangWatch;
        QElapsedTimer budget;
        budget.start();
        const auto budgetMs = static_cast<qint64>(budgetSeconds() * 1000);
        while (budget.elapsed() < budgetMs) {
            act();
            verifyAfterAction();
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
        }
        qInfo("monkey: seed %llu: %lld actions in %.1f s, %lld commands (%lld refused), %lld error boxes "
              "outside commands, histories up to %d steps, slowest event %lld ms",
              static_cast<unsigned long long>(seed), journal::begun.load(), budget.elapsed() / 1000.0,
              commands, refused, boxesOutsideCommands, longestHistory,
              static_cast<long long>(slowestEventMs));
    }
};

// The program's own application object, so that what leaves an event handler is reported as the
// program reports it, and the windows use the fonts the program puts in place of missing ones.
int main(int argc, char* argv[])
{
    // Qt Test ends a test function after five minutes; a long run here is meant.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT",
                QByteArray::number(static_cast<qint64>((budgetSeconds() + 300) * 1000)));
    TApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    TestMonkey test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_monkey.moc"

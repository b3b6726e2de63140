#include "X11ClipboardOwner.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

namespace sorvanta {

namespace {

using Clock = std::chrono::steady_clock;

// The most bytes written into a requestor's property at once: a longer text goes in pieces.
constexpr std::size_t kLargestPiece = 256 * 1024;
// A requestor that takes no piece of a transfer within this time has gone or hangs: the transfer
// is given up.
constexpr auto kTransferTimeout = std::chrono::seconds(30);
// How long an offer waits for the display to make the owner the clipboard's. A display answers in
// a millisecond; one that does not may still do it later.
constexpr auto kOwnershipWait = std::chrono::seconds(2);

enum Atom { kClipboard, kTargets, kTimestamp, kUtf8String, kTextPlainUtf8, kIncr, kOwnerTime, kAtomCount };
constexpr const char* kAtomNames[kAtomCount] = {
    "CLIPBOARD", "TARGETS", "TIMESTAMP", "UTF8_STRING", "text/plain;charset=utf-8", "INCR",
    // a property of the owner's own window, appended to for the display's time
    "SORVANTA_CLIPBOARD_TIME"};

struct Free {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, Free>;

// X times are milliseconds that wrap around: whether `time` is not before `since`.
bool NotBefore(xcb_timestamp_t time, xcb_timestamp_t since) {
    return static_cast<std::int32_t>(time - since) >= 0;
}

// A text sent in pieces: each piece is written once the requestor deleted the one before, and an
// empty piece ends it.
struct Transfer {
    xcb_window_t requestor;
    xcb_atom_t property;
    xcb_atom_t type;
    std::shared_ptr<const std::string> text;
    std::size_t sent;
    Clock::time_point deadline;
};

}  // namespace

class X11ClipboardOwner::Server {
public:
    static std::unique_ptr<Server> Connect(const char* displayName);
    ~Server();
    void Offer(std::shared_ptr<const std::string> offered);

private:
    Server(xcb_connection_t* connection, xcb_window_t window, const std::array<xcb_atom_t, kAtomCount>& atoms,
           int wake);
    void Run();
    bool TakeOffers();
    void Settle(std::uint64_t number);
    void HandleEvents();
    void Handle(const xcb_generic_event_t& event);
    void TakeClipboard(xcb_timestamp_t time);
    void Answer(const xcb_selection_request_event_t& request);
    bool Convert(xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property);
    std::vector<Transfer>::iterator FindTransfer(xcb_window_t requestor, xcb_atom_t property);
    void StartTransfer(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type);
    void SendNextPiece(xcb_window_t requestor, xcb_atom_t property);
    void EndTransfer(std::vector<Transfer>::iterator transfer);
    void EndStaleTransfers();
    int PollTimeoutMs() const;
    void LoseConnection();

    xcb_connection_t* const connection;
    const xcb_window_t window;
    const std::array<xcb_atom_t, kAtomCount> atoms;
    const std::size_t largestPiece;
    const int wake;  // an eventfd: offers made, or the end

    std::mutex mutex;
    std::condition_variable settledChanged;
    std::vector<std::shared_ptr<const std::string>> offers;  // not yet taken by the owner's thread
    std::uint64_t offered = 0;                               // offers made
    std::uint64_t settled = 0;                               // offers that the display decided
    bool stopping = false;

    // The owner's thread's alone.
    std::shared_ptr<const std::string> text;  // what is served; null while the clipboard is another's
    xcb_timestamp_t ownedSince = 0;
    std::shared_ptr<const std::string> waiting;  // offered last, until the display's time comes
    std::uint64_t waitingNumber = 0;
    std::vector<Transfer> transfers;
    bool lost = false;  // the connection broke: nothing is served any more

    std::thread thread;  // last: it starts once everything else is made
};

std::unique_ptr<X11ClipboardOwner> X11ClipboardOwner::OnDisplayOf(void* xlibDisplay) {
    std::unique_ptr<Server> server = Server::Connect(XDisplayString(static_cast<Display*>(xlibDisplay)));
    if (!server) return nullptr;
    return std::unique_ptr<X11ClipboardOwner>(new X11ClipboardOwner(std::move(server)));
}

X11ClipboardOwner::X11ClipboardOwner(std::unique_ptr<Server> server) : server(std::move(server)) {}

X11ClipboardOwner::~X11ClipboardOwner() = default;

void X11ClipboardOwner::Offer(std::shared_ptr<const std::string> text) { server->Offer(std::move(text)); }

std::unique_ptr<X11ClipboardOwner::Server> X11ClipboardOwner::Server::Connect(const char* displayName) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(displayName, &screenNumber);
    const int wake = xcb_connection_has_error(connection) ? -1 : eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake < 0) {
        xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screen.rem > 1; ++i) xcb_screen_next(&screen);
    // Never shown; it hears the changes of its own properties (the display's time).
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen.data->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    std::array<xcb_intern_atom_cookie_t, kAtomCount> asked;
    for (int i = 0; i < kAtomCount; ++i) {
        const auto length = static_cast<std::uint16_t>(std::char_traits<char>::length(kAtomNames[i]));
        asked[i] = xcb_intern_atom(connection, 0, length, kAtomNames[i]);
    }
    std::array<xcb_atom_t, kAtomCount> atoms{};
    bool named = true;
    for (int i = 0; i < kAtomCount; ++i) {
        Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, asked[i], nullptr));
        named = named && reply;
        if (reply) atoms[i] = reply->atom;
    }
    if (!named) {
        close(wake);
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<Server>(new Server(connection, window, atoms, wake));
}

X11ClipboardOwner::Server::Server(xcb_connection_t* connection, xcb_window_t window,
                                  const std::array<xcb_atom_t, kAtomCount>& atoms, int wake)
    : connection(connection),
      window(window),
      atoms(atoms),
      // A property is written by one request, whose largest size the display tells (in 4-byte
      // units); its header takes 24 bytes.
      largestPiece(std::min<std::size_t>(kLargestPiece, xcb_get_maximum_request_length(connection) * std::size_t{4} - 64)),
      wake(wake),
      thread([this] { Run(); }) {}

X11ClipboardOwner::Server::~Server() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    const std::uint64_t one = 1;
    (void)!write(wake, &one, sizeof one);
    thread.join();
    // The display lets the clipboard go with the connection.
    xcb_disconnect(connection);
    close(wake);
}

void X11ClipboardOwner::Server::Offer(std::shared_ptr<const std::string> offered) {
    std::unique_lock<std::mutex> lock(mutex);
    offers.push_back(std::move(offered));
    const std::uint64_t number = ++this->offered;
    lock.unlock();
    const std::uint64_t one = 1;
    (void)!write(wake, &one, sizeof one);
    lock.lock();
    settledChanged.wait_for(lock, kOwnershipWait, [&] { return settled >= number || stopping; });
}

void X11ClipboardOwner::Server::Run() {
    pollfd watched[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {wake, POLLIN, 0}};
    for (;;) {
        if (!lost) HandleEvents();
        if (!lost && xcb_connection_has_error(connection)) LoseConnection();
        watched[0].fd = lost ? -1 : xcb_get_file_descriptor(connection);
        if (poll(watched, 2, PollTimeoutMs()) > 0 && (watched[1].revents & POLLIN) != 0) {
            std::uint64_t count = 0;
            (void)!read(wake, &count, sizeof count);
            if (!TakeOffers()) return;
        }
        EndStaleTransfers();
    }
}

bool X11ClipboardOwner::Server::TakeOffers() {
    std::vector<std::shared_ptr<const std::string>> taken;
    std::uint64_t number = 0;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (stopping) return false;
        taken.swap(offers);
        number = offered;
    }
    if (taken.empty()) return true;
    if (lost) {
        Settle(number);
        return true;
    }
    // Only the last offer counts; the earlier ones are let go here, with `taken`.
    waiting = std::move(taken.back());
    waitingNumber = number;
    // The clipboard is taken at the display's time, which a change of a property tells.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, atoms[kOwnerTime], XCB_ATOM_STRING, 8, 0, nullptr);
    return true;
}

void X11ClipboardOwner::Server::Settle(std::uint64_t number) {
    std::lock_guard<std::mutex> lock(mutex);
    settled = std::max(settled, number);
    settledChanged.notify_all();
}

void X11ClipboardOwner::Server::HandleEvents() {
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            Handle(*event);
            std::free(event);
        }
        xcb_flush(connection);
        // A flush may have read events while it waited to write.
        xcb_generic_event_t* event = xcb_poll_for_queued_event(connection);
        if (event == nullptr) return;
        Handle(*event);
        std::free(event);
    }
}

void X11ClipboardOwner::Server::Handle(const xcb_generic_event_t& event) {
    switch (event.response_type & 0x7f) {
    case 0: {
        // A requestor's window that went away: its transfers end.
        const auto& error = reinterpret_cast<const xcb_generic_error_t&>(event);
        if (error.error_code != XCB_WINDOW) break;
        transfers.erase(std::remove_if(transfers.begin(), transfers.end(),
                                       [&](const Transfer& t) { return t.requestor == error.resource_id; }),
                        transfers.end());
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (change.window == window && change.atom == atoms[kOwnerTime]) {
            if (waiting) TakeClipboard(change.time);
        } else if (change.state == XCB_PROPERTY_DELETE) {
            SendNextPiece(change.window, change.atom);
        }
        break;
    }
    case XCB_SELECTION_REQUEST:
        Answer(reinterpret_cast<const xcb_selection_request_event_t&>(event));
        break;
    case XCB_SELECTION_CLEAR:
        // Another client took the clipboard. Transfers under way keep their text.
        if (reinterpret_cast<const xcb_selection_clear_event_t&>(event).selection == atoms[kClipboard]) text.reset();
        break;
    default:
        break;
    }
}

void X11ClipboardOwner::Server::TakeClipboard(xcb_timestamp_t time) {
    xcb_set_selection_owner(connection, window, atoms[kClipboard], time);
    // The display ignores the request when another client took the clipboard at a later time.
    Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atoms[kClipboard]), nullptr));
    if (owner && owner->owner == window) {
        text = std::move(waiting);
        ownedSince = time;
    } else {
        text.reset();
        waiting.reset();
    }
    Settle(waitingNumber);
}

void X11ClipboardOwner::Server::Answer(const xcb_selection_request_event_t& request) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = XCB_NONE;  // refused
    // A client of the protocol's first version names no property: the target is the property.
    const xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
    if (text && request.selection == atoms[kClipboard] &&
        (request.time == XCB_CURRENT_TIME || NotBefore(request.time, ownedSince)) &&
        Convert(request.requestor, request.target, property)) {
        notify.property = property;
    }
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
}

bool X11ClipboardOwner::Server::Convert(xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property) {
    if (target == atoms[kTargets]) {
        const xcb_atom_t targets[] = {atoms[kTargets], atoms[kTimestamp], atoms[kUtf8String], atoms[kTextPlainUtf8]};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(std::size(targets)), targets);
        return true;
    }
    if (target == atoms[kTimestamp]) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_INTEGER, 32, 1,
                            &ownedSince);
        return true;
    }
    if (target != atoms[kUtf8String] && target != atoms[kTextPlainUtf8]) return false;
    if (text->size() > largestPiece) {
        StartTransfer(requestor, property, target);
    } else {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, requestor, property, target, 8,
                            static_cast<std::uint32_t>(text->size()), text->data());
    }
    return true;
}

std::vector<Transfer>::iterator X11ClipboardOwner::Server::FindTransfer(xcb_window_t requestor, xcb_atom_t property) {
    return std::find_if(transfers.begin(), transfers.end(),
                        [&](const Transfer& t) { return t.requestor == requestor && t.property == property; });
}

void X11ClipboardOwner::Server::StartTransfer(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type) {
    const auto same = FindTransfer(requestor, property);
    if (same != transfers.end()) transfers.erase(same);
    // The requestor's deletions of the property ask for the pieces.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, requestor, XCB_CW_EVENT_MASK, &events);
    // The size is a lower bound, for the requestor's memory.
    const auto size = static_cast<std::uint32_t>(std::min<std::size_t>(text->size(), UINT32_MAX));
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, requestor, property, atoms[kIncr], 32, 1, &size);
    transfers.push_back({requestor, property, type, text, 0, Clock::now() + kTransferTimeout});
}

void X11ClipboardOwner::Server::SendNextPiece(xcb_window_t requestor, xcb_atom_t property) {
    const auto transfer = FindTransfer(requestor, property);
    if (transfer == transfers.end()) return;
    const std::size_t size = std::min(largestPiece, transfer->text->size() - transfer->sent);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, requestor, property, transfer->type, 8,
                        static_cast<std::uint32_t>(size), transfer->text->data() + transfer->sent);
    transfer->sent += size;
    transfer->deadline = Clock::now() + kTransferTimeout;
    if (size == 0) EndTransfer(transfer);
}

void X11ClipboardOwner::Server::EndTransfer(std::vector<Transfer>::iterator transfer) {
    const xcb_window_t requestor = transfer->requestor;
    transfers.erase(transfer);
    if (std::none_of(transfers.begin(), transfers.end(), [&](const Transfer& t) { return t.requestor == requestor; })) {
        const std::uint32_t none = XCB_EVENT_MASK_NO_EVENT;
        xcb_change_window_attributes(connection, requestor, XCB_CW_EVENT_MASK, &none);
    }
}

void X11ClipboardOwner::Server::EndStaleTransfers() {
    const auto now = Clock::now();
    for (auto t = transfers.begin(); t != transfers.end();) {
        if (t->deadline > now) {
            ++t;
            continue;
        }
        const auto at = t - transfers.begin();
        EndTransfer(t);
        t = transfers.begin() + at;
    }
}

int X11ClipboardOwner::Server::PollTimeoutMs() const {
    if (transfers.empty()) return -1;
    auto first = transfers.front().deadline;
    for (const Transfer& t : transfers) first = std::min(first, t.deadline);
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(first - Clock::now()).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 0, std::numeric_limits<int>::max()));
}

void X11ClipboardOwner::Server::LoseConnection() {
    lost = true;
    text.reset();
    waiting.reset();
    transfers.clear();
    std::lock_guard<std::mutex> lock(mutex);
    settled = offered;
    settledChanged.notify_all();
}

}  // namespace sorvanta

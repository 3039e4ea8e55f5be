// WebKitGTK 4.1 views reparented into the SDL window (X11).
#include "webkit/webkit_views.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "lantern/log.h"
#include "lantern/window.h"

// After our headers: X11's macros (None, Status, ...) must not reach them.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace host {
namespace {

constexpr const char* kTag = "web";

bool isWebAddress(const std::string& address) {
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

class GtkViews;

// One page in a GTK window of its own. The game's setters only record what it wants; follow()
// applies that once a frame, while the static handlers turn WebKit's signals into the game's
// events.
class GtkWebView final : public WebView {
public:
    GtkWebView(GtkViews& owner, unsigned long parentWindow);
    ~GtkWebView() override;

    void setEvents(Events events) override { events_ = std::move(events); }
    void load(const std::string& address) override;
    bool canGoBack() const override { return webkit_web_view_can_go_back(view_); }
    void goBack() override { webkit_web_view_go_back(view_); }
    void setVisible(bool visible) override { wantVisible_ = visible; }
    void setRect(lantern::Rect rect) override { rect_ = rect; }

    // Places and shows or hides the window as asked.
    void follow(const lantern::Window& window, bool covered);

private:
    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
    static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer self);
    static gboolean onKey(GtkWidget*, GdkEventKey* event, gpointer self);

    // Used in the destructor too, so the owner must outlive every view it made.
    GtkViews& owner_;
    GtkWidget* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    Events events_;
    std::string programLoad_;  // the address the game asked for: no question before it
    // Set by onLoadFailed and read by onLoadChanged, because WebKit also reports a failed load as
    // finished.
    bool failed_ = false;
    bool wantVisible_ = false;
    // What GTK was last told, so that follow() shows or hides only on a change.
    bool shown_ = false;
    lantern::Rect rect_;
    // The last place given to GTK, as x, y, width, height. Widths are at least 1, so the -1 start
    // never matches and the first follow() always places the window.
    int placed_[4] = {-1, -1, -1, -1};
};

// Makes the views and drives them from frame(). It holds plain pointers only; the caller of
// create() owns the view, whose destructor takes it off the list through forget().
class GtkViews final : public WebKitViews {
public:
    GtkViews(lantern::Window& window, Hooks hooks, unsigned long parent)
        : window_(window), hooks_(std::move(hooks)), parent_(parent) {}

    std::unique_ptr<WebView> create() override {
        auto view = std::make_unique<GtkWebView>(*this, parent_);
        live_.push_back(view.get());
        return view;
    }

    void frame() override {
        // Asked once per frame, so all views agree; without a hook the page counts as not covered.
        const bool covered = hooks_.gameCoversPage && hooks_.gameCoversPage();
        // Views are placed before GTK's events are drained, so moves and resizes can be handled in
        // the same frame. The game's web events mostly fire during the draining, when this loop is
        // over, so a handler that makes or drops a view does not disturb it.
        for (GtkWebView* v : live_) v->follow(window_, covered);
        while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
    }

    void forget(GtkWebView* view) { std::erase(live_, view); }
    const Hooks& hooks() const { return hooks_; }

private:
    lantern::Window& window_;
    Hooks hooks_;
    unsigned long parent_;
    std::vector<GtkWebView*> live_;
};

GtkWebView::GtkWebView(GtkViews& owner, unsigned long parentWindow) : owner_(owner) {
    // A popup window is left alone by the window manager, which would otherwise frame and place
    // it.
    window_ = gtk_window_new(GTK_WINDOW_POPUP);
    view_ = WEBKIT_WEB_VIEW(webkit_web_view_new());
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    // The window has no X11 window until it is realized, and the reparenting below needs one.
    gtk_widget_realize(window_);
    GdkWindow* own = gtk_widget_get_window(window_);
    // Inside the game window: it moves with it and is clipped to it.
    XReparentWindow(GDK_WINDOW_XDISPLAY(own), GDK_WINDOW_XID(own), Window(parentWindow), 0, 0);
    // The handlers get this as a bare pointer, so they must be disconnected before the object goes
    // away.
    g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
    g_signal_connect(view_, "load-changed", G_CALLBACK(onLoadChanged), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(onLoadFailed), this);
    g_signal_connect(window_, "key-press-event", G_CALLBACK(onKey), this);
}

GtkWebView::~GtkWebView() {
    owner_.forget(this);
    // Disconnecting comes before destroying, so signals sent during the teardown cannot reach a
    // half-destroyed object.
    g_signal_handlers_disconnect_by_data(view_, this);
    g_signal_handlers_disconnect_by_data(window_, this);
    // Destroying the window also destroys the web view inside it.
    gtk_widget_destroy(window_);
}

void GtkWebView::load(const std::string& address) {
    if (!isWebAddress(address)) {
        lantern::logLine(kTag, "not loading '" + address + "': only http and https");
        // Here the failure is reported before load() returns, unlike WebKit's own failures, which
        // arrive through a signal.
        if (events_.failed) events_.failed();
        return;
    }
    // Set before the load starts, so that onDecidePolicy can recognise the navigation as the
    // game's own.
    programLoad_ = address;
    failed_ = false;
    lantern::logLine(kTag, "loading " + address);
    webkit_web_view_load_uri(view_, address.c_str());
}

// Called for each view every frame, so it compares with the last state and calls GTK only when
// something has changed.
void GtkWebView::follow(const lantern::Window& window, bool covered) {
    const lantern::Rect r = window.logicalToWindowRect(rect_);
    // Rounds to whole pixels and keeps each side at 1 or more, since GTK takes no empty size: x
    // 10.6 becomes 11 and a width of 0.3 becomes 1.
    const int place[4] = {int(std::lround(r.origin.x)), int(std::lround(r.origin.y)),
                          std::max(1, int(std::lround(r.size.width))), std::max(1, int(std::lround(r.size.height)))};
    if (!std::equal(place, place + 4, placed_)) {
        std::copy(place, place + 4, placed_);
        gtk_window_move(GTK_WINDOW(window_), place[0], place[1]);
        gtk_window_resize(GTK_WINDOW(window_), place[2], place[3]);
    }
    // The game's wish and the cover are kept apart, so the page comes back by itself once the
    // cover is gone.
    const bool show = wantVisible_ && !covered;
    if (show == shown_) return;
    shown_ = show;
    if (show) {
        gtk_widget_show_all(window_);
        gtk_window_move(GTK_WINDOW(window_), place[0], place[1]);
    } else {
        gtk_widget_hide(window_);
    }
}

// Returning TRUE tells WebKit that the decision has been made here; FALSE leaves it to the default
// handling.
gboolean GtkWebView::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                    gpointer self) {
    auto* v = static_cast<GtkWebView*>(self);
    // Must come first: a response decision is not a navigation decision, and the cast below would
    // not fit it.
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const gchar* raw = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string address = raw ? raw : "";
    const bool newWindow = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
    // The game's own load passes without a question, and only once: the address is cleared, so a
    // later link to the same page is asked about.
    if (!newWindow && address == v->programLoad_) {
        v->programLoad_.clear();
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    v->programLoad_.clear();
    // Only the game decides what a page may open: its answer for inside addresses, never a
    // scheme other than http(s), never a second window.
    const bool allowed = v->events_.starting ? v->events_.starting(address) : true;
    lantern::logLine(kTag, "navigation to " + address + (allowed ? " allowed" : " refused"));
    // The scheme is tested apart from the game's answer, so a yes, or having no handler, still
    // does not open other schemes.
    if (allowed && isWebAddress(address) && !newWindow) {
        webkit_policy_decision_use(decision);
    } else {
        webkit_policy_decision_ignore(decision);
        // An allowed link that wanted a new window opens in this view instead. That load comes
        // back through this handler with programLoad_ empty, so the game is asked about it again.
        if (allowed && isWebAddress(address)) webkit_web_view_load_uri(v->view_, address.c_str());
    }
    return TRUE;
}

void GtkWebView::onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
    auto* v = static_cast<GtkWebView*>(self);
    // A new load forgets the previous failure; otherwise its finish would go unreported.
    if (event == WEBKIT_LOAD_STARTED) v->failed_ = false;
    if (event != WEBKIT_LOAD_FINISHED || v->failed_) return;
    const gchar* uri = webkit_web_view_get_uri(view);
    lantern::logLine(kTag, std::string("loaded ") + (uri ? uri : ""));
    if (v->events_.loaded) v->events_.loaded();
}

// Returning TRUE keeps WebKit from showing its own error page.
gboolean GtkWebView::onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer self) {
    auto* v = static_cast<GtkWebView*>(self);
    // A navigation the game refused ends as a cancelled load: not a failure of the page.
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)) {
        return TRUE;
    }
    // Set before the event is sent, so the finish signal that follows is not reported as a loaded
    // page.
    v->failed_ = true;
    lantern::logLine(kTag, std::string("failed ") + (uri ? uri : "") + ": " + (error ? error->message : ""));
    if (v->events_.failed) v->events_.failed();
    return TRUE;
}

gboolean GtkWebView::onKey(GtkWidget*, GdkEventKey* event, gpointer self) {
    auto* v = static_cast<GtkWebView*>(self);
    // Other keys, and Esc when no hook is set, return FALSE and go on to the page.
    if (event->keyval != GDK_KEY_Escape || !v->owner_.hooks().backKey) return FALSE;
    v->owner_.hooks().backKey();
    return TRUE;
}

}  // namespace

bool haveWebKit() { return true; }

// The returned object keeps a reference to window, which must therefore outlive it.
std::unique_ptr<WebKitViews> WebKitViews::start(lantern::Window& window, Hooks hooks) {
    const unsigned long parent = window.nativeHandle();
    if (!parent) {
        lantern::logLine(kTag, "the window is not an X11 window: web pages show as offline");
        return nullptr;
    }
    // GDK picks its backend during initialisation, so this has to come before gtk_init_check. The
    // last argument, 0, keeps a value already set in the environment.
    setenv("GDK_BACKEND", "x11", 0);
    // Unlike gtk_init, the check returns false instead of ending the program, so the game can run
    // on without web pages.
    if (!gtk_init_check(nullptr, nullptr)) {
        lantern::logLine(kTag, "GTK cannot start: web pages show as offline");
        return nullptr;
    }
    lantern::logLine(kTag, "WebKitGTK " + std::to_string(webkit_get_major_version()) + "." +
                               std::to_string(webkit_get_minor_version()) + " ready");
    return std::make_unique<GtkViews>(window, std::move(hooks), parent);
}

}  // namespace host

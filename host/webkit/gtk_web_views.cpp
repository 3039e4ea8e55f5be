// The web plug-in: WebKitGTK 4.1 views reparented into the SDL window (X11), locked down as a
// kiosk view by WebKit's own hooks. No context menu, no downloads, no new windows, no inspector,
// no permission (camera, microphone, location, notifications), no file chooser, no printing, no
// full screen; only http and https are loaded, and every navigation but the game's own loads asks
// the game first. Site data lives in an ephemeral session: nothing of it is written to disk; the
// engine's helpers keep their caches in the game's data folder (web_engine_env.h).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

#include "webkit/web_engine_env.h"
#include "webkit/webkit_plugin.h"

// After our headers: X11's macros (None, Status, ...) must not reach them.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace host {
namespace {

// Shows web pages in borderless GTK windows placed inside the game's X11 window, and lets the game
// steer them. The exported start function prepares GTK and returns the factory; its frame method,
// called regularly, moves, shows or hides each live view and then runs GTK's pending events. The
// signal handlers run from those events: they pass navigations and responses through the decide
// methods and report at most one failure for a load. Views refer to their factory and share its
// web context, so they must be gone before it is destroyed.
bool isWebAddress(const std::string& address) {
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

class GtkViews;

class GtkWebView final : public WebView {
public:
    GtkWebView(GtkViews& owner, WebKitWebContext* context, unsigned long parentWindow);
    ~GtkWebView() override;

    void setEvents(Events events) override { events_ = std::move(events); }
    void load(const std::string& address) override;
    bool canGoBack() const override { return webkit_web_view_can_go_back(view_); }
    void goBack() override { webkit_web_view_go_back(view_); }
    // Only the wish is kept here, as with the rectangle below; the GTK window changes at the next
    // follow.
    void setVisible(bool visible) override { wantVisible_ = visible; }
    void setRect(lantern::Rect rect) override { rect_ = rect; }

    // Places and shows or hides the window as asked.
    void follow(const std::function<lantern::Rect(lantern::Rect)>& toWindow, bool covered);

private:
    void log(const std::string& line) const;
    void fail(const std::string& why);
    bool decideNavigation(WebKitNavigationPolicyDecision* decision, bool newWindow);
    bool decideResponse(WebKitResponsePolicyDecision* decision);

    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
    static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer self);
    static void onProcessEnded(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);
    static gboolean onKey(GtkWidget*, GdkEventKey* event, gpointer self);
    static gboolean onContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer self);
    static GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer self);
    static gboolean onPermission(WebKitWebView*, WebKitPermissionRequest* request, gpointer self);
    static gboolean onFileChooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer self);
    static gboolean onPrint(WebKitWebView*, WebKitPrintOperation*, gpointer self);
    static gboolean onFullScreen(WebKitWebView*, gpointer self);
    static gboolean onNotification(WebKitWebView*, WebKitNotification*, gpointer self);

    GtkViews& owner_;
    GtkWidget* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    Events events_;
    // Good for one navigation decision, which clears it whether or not the address matched.
    std::string programLoad_;  // the address the game asked for: no question before it
    // Kept after the decision, unlike programLoad_, so that a failure can name the address when
    // WebKit reports another.
    std::string asked_;        // the address the game asked for last
    // Set once the present load has been reported as failed; it holds back further failures and
    // the loaded event until a new load starts.
    bool failed_ = false;
    bool wantVisible_ = false;
    // The state last given to GTK, while wantVisible_ is what the game asked for; the two differ
    // while the game covers the page.
    bool shown_ = false;
    lantern::Rect rect_;
    // Last position and size given to GTK. Sizes are at least 1, so the -1 values never match and
    // the first follow always places the window.
    int placed_[4] = {-1, -1, -1, -1};
};

class GtkViews final : public WebKitViews {
public:
    // Takes over the caller's reference to the context, released in the destructor. Downloads are
    // signalled on the context, not on a view, so one handler here serves the views made from it.
    GtkViews(const WebKitPluginHost& host, WebKitWebContext* context) : host_(host), context_(context) {
        g_signal_connect(context_, "download-started", G_CALLBACK(onDownload), this);
    }
    ~GtkViews() override { g_object_unref(context_); }

    std::unique_ptr<WebView> create() override {
        auto view = std::make_unique<GtkWebView>(*this, context_, host_.parentWindow);
        // The list only observes: the caller owns the view, whose destructor takes it out through
        // forget.
        live_.push_back(view.get());
        return view;
    }

    // Views are placed first, then GTK's queue is drained without blocking. Page events dispatched
    // by this drain reach the game after the loop over live_ has ended, so a view created there
    // does not upset the iteration.
    void frame() override {
        const bool covered = host_.hooks.gameCoversPage && host_.hooks.gameCoversPage();
        for (GtkWebView* v : live_) v->follow(host_.toWindow, covered);
        while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
    }

    void forget(GtkWebView* view) { std::erase(live_, view); }
    const WebKitPluginHost& host() const { return host_; }
    void log(const std::string& line) const {
        if (host_.log) host_.log(line);
    }

private:
    // Whatever starts a download (a link's attachment, a page's script): cancelled at once.
    static void onDownload(WebKitWebContext*, WebKitDownload* download, gpointer self) {
        const gchar* uri = webkit_uri_request_get_uri(webkit_download_get_request(download));
        static_cast<GtkViews*>(self)->log(std::string("download refused: ") + (uri ? uri : ""));
        webkit_download_cancel(download);
    }

    // A copy, so the struct passed to the start function need not outlive that call.
    WebKitPluginHost host_;
    WebKitWebContext* context_;
    std::vector<GtkWebView*> live_;
};

// Returns a new reference that the caller must release. These switches turn features off at the
// source; the signal handlers of the view refuse what still arrives as a request.
WebKitSettings* kioskSettings() {
    WebKitSettings* s = webkit_settings_new();
    webkit_settings_set_enable_developer_extras(s, FALSE);
    webkit_settings_set_javascript_can_open_windows_automatically(s, FALSE);
    webkit_settings_set_enable_fullscreen(s, FALSE);
    webkit_settings_set_enable_media_stream(s, FALSE);
    webkit_settings_set_enable_webrtc(s, FALSE);
    webkit_settings_set_enable_html5_database(s, FALSE);
    webkit_settings_set_enable_back_forward_navigation_gestures(s, FALSE);
    webkit_settings_set_allow_file_access_from_file_urls(s, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(s, FALSE);
    webkit_settings_set_enable_write_console_messages_to_stdout(s, FALSE);
    webkit_settings_set_hardware_acceleration_policy(s, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    return s;
}

GtkWebView::GtkWebView(GtkViews& owner, WebKitWebContext* context, unsigned long parentWindow) : owner_(owner) {
    // A popup window is not managed by the window manager, which would otherwise frame and place
    // it itself and interfere with the reparenting below.
    window_ = gtk_window_new(GTK_WINDOW_POPUP);
    WebKitSettings* settings = kioskSettings();
    // The web context can be set only at construction, hence g_object_new with properties.
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings", settings, nullptr));
    // The view holds its own reference to the settings by now.
    g_object_unref(settings);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    // Realizing creates the X window without showing it; before this there is no GdkWindow to take
    // an XID from.
    gtk_widget_realize(window_);
    GdkWindow* own = gtk_widget_get_window(window_);
    // Inside the game window: it moves with it and is clipped to it.
    XReparentWindow(GDK_WINDOW_XDISPLAY(own), GDK_WINDOW_XID(own), Window(parentWindow), 0, 0);
    g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
    g_signal_connect(view_, "load-changed", G_CALLBACK(onLoadChanged), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(onLoadFailed), this);
    g_signal_connect(view_, "web-process-terminated", G_CALLBACK(onProcessEnded), this);
    g_signal_connect(view_, "context-menu", G_CALLBACK(onContextMenu), this);
    g_signal_connect(view_, "create", G_CALLBACK(onCreate), this);
    g_signal_connect(view_, "permission-request", G_CALLBACK(onPermission), this);
    g_signal_connect(view_, "run-file-chooser", G_CALLBACK(onFileChooser), this);
    g_signal_connect(view_, "print", G_CALLBACK(onPrint), this);
    g_signal_connect(view_, "enter-fullscreen", G_CALLBACK(onFullScreen), this);
    g_signal_connect(view_, "show-notification", G_CALLBACK(onNotification), this);
    g_signal_connect(window_, "key-press-event", G_CALLBACK(onKey), this);
}

GtkWebView::~GtkWebView() {
    // Leaves the factory's list first, so no later frame can reach this view. The handlers carry a
    // raw pointer to this object and are disconnected before the widgets go, because destroying
    // them can still emit signals. Destroying the window also destroys the view it contains, so
    // view_ needs no release of its own.
    owner_.forget(this);
    g_signal_handlers_disconnect_by_data(view_, this);
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
}

void GtkWebView::log(const std::string& line) const { owner_.log(line); }

// Several signals can tell of the same trouble, such as a load error followed by the end of the
// load; the flag lets the first one through. It is set before the event, so a handler that calls
// load again leaves it cleared for the new attempt.
void GtkWebView::fail(const std::string& why) {
    if (failed_) return;
    failed_ = true;
    log("failed " + why);
    if (events_.failed) events_.failed();
}

void GtkWebView::load(const std::string& address) {
    if (!isWebAddress(address)) {
        log("not loading '" + address + "': only http and https");
        // Calls the event directly instead of fail, since no load began: the game hears of it even
        // if the previous load had already failed, and failed_ stays as it was. The event arrives
        // before load returns.
        if (events_.failed) events_.failed();
        return;
    }
    // Must be set before WebKit is asked to load, because the navigation decision that follows
    // compares its address with this one.
    programLoad_ = address;
    asked_ = address;
    failed_ = false;
    log("loading " + address);
    webkit_web_view_load_uri(view_, address.c_str());
}

void GtkWebView::follow(const std::function<lantern::Rect(lantern::Rect)>& toWindow, bool covered) {
    // Without a conversion function the game's rectangle is used unchanged.
    const lantern::Rect r = toWindow ? toWindow(rect_) : rect_;
    // Rounded to whole pixels, with sizes raised to 1 because GTK accepts no empty window: origin
    // (10.4, 20.6) and size (300.5, 0) become 10, 21, 301, 1.
    const int place[4] = {int(std::lround(r.origin.x)), int(std::lround(r.origin.y)),
                          std::max(1, int(std::lround(r.size.width))), std::max(1, int(std::lround(r.size.height)))};
    // Runs every frame, so GTK is called only when the rounded rectangle has changed.
    if (!std::equal(place, place + 4, placed_)) {
        std::copy(place, place + 4, placed_);
        gtk_window_move(GTK_WINDOW(window_), place[0], place[1]);
        gtk_window_resize(GTK_WINDOW(window_), place[2], place[3]);
    }
    // The page's window lies above everything the game draws in its own, so it has to be hidden
    // while the game shows something over it.
    const bool show = wantVisible_ && !covered;
    if (show == shown_) return;
    shown_ = show;
    if (show) {
        gtk_widget_show_all(window_);
        // The move above is skipped when the rectangle is unchanged, so a window shown again is
        // placed here each time.
        gtk_window_move(GTK_WINDOW(window_), place[0], place[1]);
    } else {
        gtk_widget_hide(window_);
    }
}

// Returns true to let the navigation go on in this view. A load by the game passes without a
// question; anything else needs a web address and the consent of the starting event, and without
// such a handler it is refused.
bool GtkWebView::decideNavigation(WebKitNavigationPolicyDecision* decision, bool newWindow) {
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(decision);
    const gchar* raw = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string address = raw ? raw : "";
    const bool programs = !newWindow && !programLoad_.empty() && address == programLoad_;
    // Cleared even on a match, so that a later link to the same address is asked about.
    programLoad_.clear();
    if (programs) return true;
    // Never a scheme other than http(s) (file:, data:, about:, ...), asked or not.
    if (!isWebAddress(address)) {
        // Cut to 80 characters, since a data: address can carry a whole document.
        log("navigation to " + address.substr(0, 80) + " refused: only http and https");
        return false;
    }
    // The game decides: its inside addresses load here, the rest go out through the host.
    const bool allowed = events_.starting ? events_.starting(address) : false;
    log("navigation to " + address + (allowed ? " allowed" : " refused"));
    if (allowed && newWindow) webkit_web_view_load_uri(view_, address.c_str());  // never a second window
    // A new-window request is always refused as such; when allowed, its address has just been sent
    // to this view instead.
    return allowed && !newWindow;
}

// A response the view cannot show would become a download; an error status is a failed page.
bool GtkWebView::decideResponse(WebKitResponsePolicyDecision* decision) {
    WebKitURIResponse* response = webkit_response_policy_decision_get_response(decision);
    const gchar* uri = webkit_uri_response_get_uri(response);
    // Tells the page itself from its images, scripts and frames, whose trouble must not count as a
    // failed page.
    const bool main = webkit_response_policy_decision_is_main_frame_main_resource(decision);
    if (!webkit_response_policy_decision_is_mime_type_supported(decision)) {
        log(std::string("download refused: ") + (uri ? uri : ""));
        // The page that asked still shows, whole: the game may show it again.
        if (main && events_.loaded) events_.loaded();
        return false;
    }
    const guint status = webkit_uri_response_get_status_code(response);
    // A 404 for the page itself fails the load, while a 404 for one of its images falls through
    // and is accepted.
    if (main && status >= 400) {
        fail(std::string(uri ? uri : "") + ": HTTP status " + std::to_string(status));
        return false;
    }
    return true;
}

// Each decision is answered before returning, and TRUE tells WebKit so; FALSE would let its
// default handler decide. New-window decisions have the same type as navigations, so both go to
// decideNavigation.
gboolean GtkWebView::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                    gpointer self) {
    auto* v = static_cast<GtkWebView*>(self);
    const bool use = type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE
                         ? v->decideResponse(WEBKIT_RESPONSE_POLICY_DECISION(decision))
                         : v->decideNavigation(WEBKIT_NAVIGATION_POLICY_DECISION(decision),
                                               type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION);
    if (use) webkit_policy_decision_use(decision);
    else webkit_policy_decision_ignore(decision);
    return TRUE;
}

void GtkWebView::onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
    auto* v = static_cast<GtkWebView*>(self);
    // Navigations begun by the page do not pass through load, so the flag of the page before is
    // cleared here too.
    if (event == WEBKIT_LOAD_STARTED) v->failed_ = false;
    // WebKit also signals the end of a load that failed; the flag keeps that from being reported
    // as loaded.
    if (event != WEBKIT_LOAD_FINISHED || v->failed_) return;
    const gchar* uri = webkit_web_view_get_uri(view);
    // WebKit answers an address it will not load (a blocked port) with an empty page.
    if (!uri || !isWebAddress(uri)) {
        v->fail(v->asked_ + ": WebKit shows " + (uri ? uri : "nothing") + " instead (a blocked port)");
        return;
    }
    v->log(std::string("loaded ") + uri);
    if (v->events_.loaded) v->events_.loaded();
}

gboolean GtkWebView::onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer self) {
    auto* v = static_cast<GtkWebView*>(self);
    // A navigation refused here ends as a cancelled load: not a failure of the page (a refused
    // error status has failed already).
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)) {
        // TRUE without calling fail: the game hears nothing, and WebKit does not put up its own
        // error page.
        return TRUE;
    }
    // Anything else, a port WebKit blocks included.
    v->fail(std::string(uri ? uri : "") + ": " + (error ? error->message : ""));
    // TRUE keeps WebKit's error page away; the game has been told and shows its own state.
    return TRUE;
}

void GtkWebView::onProcessEnded(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
    static_cast<GtkWebView*>(self)->fail("the page's web process ended");
}

// Connected to the window, which gets a key before the focused page does, so Escape works as back
// whatever the page does with keys. Other keys return FALSE and go on to the page, as does Escape
// when the game gave no handler.
gboolean GtkWebView::onKey(GtkWidget*, GdkEventKey* event, gpointer self) {
    auto* v = static_cast<GtkWebView*>(self);
    const auto& back = v->owner_.host().hooks.backKey;
    if (event->keyval != GDK_KEY_Escape || !back) return FALSE;
    back();
    return TRUE;
}

gboolean GtkWebView::onContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer self) {
    static_cast<GtkWebView*>(self)->log("context menu refused");
    // TRUE stops the menu from being shown.
    return TRUE;
}

GtkWidget* GtkWebView::onCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer self) {
    const gchar* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    static_cast<GtkWebView*>(self)->log(std::string("new window refused: ") + (uri ? uri : ""));
    // Null tells WebKit that no view was made for the request.
    return nullptr;
}

gboolean GtkWebView::onPermission(WebKitWebView*, WebKitPermissionRequest* request, gpointer self) {
    // Logs the GObject class name, which shows the kind of permission the page wanted.
    static_cast<GtkWebView*>(self)->log(std::string("permission refused: ") + G_OBJECT_TYPE_NAME(request));
    webkit_permission_request_deny(request);
    return TRUE;
}

gboolean GtkWebView::onFileChooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer self) {
    static_cast<GtkWebView*>(self)->log("file chooser refused");
    // Returning TRUE takes over the request, so it has to be ended here or the page would keep
    // waiting for an answer.
    webkit_file_chooser_request_cancel(request);
    return TRUE;
}

gboolean GtkWebView::onPrint(WebKitWebView*, WebKitPrintOperation*, gpointer self) {
    static_cast<GtkWebView*>(self)->log("printing refused");
    // TRUE means handled, so no print dialog opens.
    return TRUE;
}

gboolean GtkWebView::onFullScreen(WebKitWebView*, gpointer self) {
    static_cast<GtkWebView*>(self)->log("full screen refused");
    // TRUE blocks the change, in addition to the setting that turns the feature off.
    return TRUE;
}

gboolean GtkWebView::onNotification(WebKitWebView*, WebKitNotification*, gpointer self) {
    static_cast<GtkWebView*>(self)->log("notification refused");
    // TRUE keeps WebKit from passing the notification to the desktop.
    return TRUE;
}

}  // namespace
}  // namespace host

// The entry point is exported under its plain C name so that the host can look it up. It returns
// null when GTK cannot start, otherwise a factory that the caller owns.
extern "C" __attribute__((visibility("default"))) host::WebKitViews* tarvo_klinik_webkit_start_v1(
    const host::WebKitPluginHost& h) {
    auto say = [&h](const std::string& line) {
        if (h.log) h.log(line);
    };
    // Reparenting works on X11 windows only. GDK reads this variable when it starts, so it is set
    // before gtk_init_check; the final 0 keeps a value already present.
    setenv("GDK_BACKEND", "x11", 0);
    // Done before the web context exists, so that the engine's helper processes inherit the
    // environment.
    host::setWebEngineEnvironment(h.engineFolder);
    if (!gtk_init_check(nullptr, nullptr)) {
        say("GTK cannot start: web pages show as offline");
        return nullptr;
    }
    say("WebKitGTK " + std::to_string(webkit_get_major_version()) + "." + std::to_string(webkit_get_minor_version()) +
        " ready (ephemeral session)");
    return new host::GtkViews(h, webkit_web_context_new_ephemeral());
}
// Breaks the build if the signature drifts from the pointer type the host declares, since a lookup
// by name at run time would not notice.
static_assert(std::is_same_v<decltype(&tarvo_klinik_webkit_start_v1), host::WebKitPluginStart>);

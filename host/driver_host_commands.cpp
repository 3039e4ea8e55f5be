// Driver commands beyond the scene tree's images: nodes by name, the grown-up check, the
// addresses that left the program, the scripted web view and the engine's missing assets.
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "driver.h"
#include "grownup_check.h"
#include "lantern/assets_report.h"
#include "lantern/downloads.h"
#include "lantern/node.h"
#include "lantern/stage.h"
#include "scripted_web_view.h"

namespace host {
namespace {

// Lets a script act on and check things beyond images: nodes by name or text, the grown-up check,
// opened links, the web view, downloads and missing assets. Node commands search the running scene
// and turn a hit into a tap at its centre, so the game receives ordinary touches. The other
// commands reach their subject through the runtime's hooks or the engine's shared objects, and a
// hook that is not set is treated as nothing being there. The check of opened addresses keeps its
// place between calls, so each one judges only what came after the one before.
constexpr double kNetSettleSeconds = 10;  // real seconds

// The n-th node that matches (depth first, parents before children), visible ones only if asked.
lantern::Node* findNode(lantern::Node* root, const std::function<bool(lantern::Node*)>& matches, int nth,
                        bool visibleOnly) {
    // Both variables are shared by every level of the recursion through the reference capture, so
    // numbering runs across the whole tree and a hit stops all the pending branches.
    lantern::Node* found = nullptr;
    int seen = 0;
    std::function<void(lantern::Node*)> walk = [&](lantern::Node* n) {
        if (found) return;
        // The counter comes last in the condition, so it rises only for nodes that match and,
        // where asked, are visible. With a hidden match followed by a visible one, nth 1 finds the
        // second when visibleOnly is set and the first otherwise.
        if (matches(n) && (!visibleOnly || n->isVisibleInTree()) && ++seen == nth) {
            found = n;
            return;
        }
        for (const auto& child : n->children()) walk(child.get());
    };
    // With no running scene the search finds nothing, so callers may pass the root on without
    // testing it.
    if (root) walk(root);
    return found;
}

lantern::Node* findNamed(lantern::Node* root, const std::string& name, int nth, bool visibleOnly) {
    return findNode(
        root, [&](lantern::Node* n) { return n->name() == name; }, nth, visibleOnly);
}

// "visible", "hidden" or "absent": how the first node that matches shows.
std::string showingOf(lantern::Node* root, const std::function<bool(lantern::Node*)>& matches) {
    // The visible search goes first, so a hidden match earlier in the tree does not mask a visible
    // one later. Only when no match is visible does the second search tell hidden from absent.
    return findNode(root, matches, 1, true) ? "visible" : findNode(root, matches, 1, false) ? "hidden" : "absent";
}

}  // namespace

ScriptDriver::Outcome ScriptDriver::tapName(const ScriptCommand& c) {
    // The second argument picks among visible nodes of the same name, counted from 1, which is
    // also the default.
    lantern::Node* n = findNamed(rt_.stage().runningScene(), c.args[0], int(c.numberOr(1, 1)), true);
    if (!n) return fail(c, "no visible node named " + c.args[0]);
    // Only the point is passed on, not the node, so the touch is not tied to the node that was
    // found.
    return tapAt(n->worldBoundingBox().center());
}

ScriptDriver::Outcome ScriptDriver::tapRandom(const ScriptCommand& c) {
    // Its own generator, seeded by --seed, so the game's draws stay as they would be.
    static std::mt19937 taps(rt_.options().seed.value_or(0));
    // The generator above is static: it is seeded at the first use, and later commands in the same
    // run continue its sequence rather than repeat it. Without a seed option it starts from 0, so
    // the taps are repeatable even then.
    const lantern::Size screen = rt_.stage().visibleSize();
    std::uniform_real_distribution<float> x(0, screen.width), y(0, screen.height);
    for (long i = std::lround(c.number(0)); i > 0; --i) {
        // Braces fix the order of evaluation, x before y. In a plain function call the order would
        // be left to the compiler, and the same seed could give different points.
        const lantern::Vec2 at{x(taps), y(taps)};
        // Stops at the first tap that closes the game or fails, and passes that outcome on.
        if (Outcome o = tapAt(at); o != Outcome::Ok) return o;
    }
    return Outcome::Ok;
}

ScriptDriver::Outcome ScriptDriver::expectName(const ScriptCommand& c) {
    const std::string is =
        showingOf(rt_.stage().runningScene(), [&](lantern::Node* n) { return n->name() == c.args[0]; });
    return is == c.args[1] ? Outcome::Ok : fail(c, c.args[0] + " is " + is + ", not " + c.args[1]);
}

ScriptDriver::Outcome ScriptDriver::expectText(const ScriptCommand& c) {
    const std::string is =
        showingOf(rt_.stage().runningScene(), [&](lantern::Node* n) { return n->textContent() == c.args[0]; });
    return is == c.args[1] ? Outcome::Ok : fail(c, c.args[0] + " is " + is + ", not " + c.args[1]);
}

ScriptDriver::Outcome ScriptDriver::grownUp(const ScriptCommand& c) {
    lantern::Node* root = rt_.stage().runningScene();
    // The hook itself may be unset, and calling an empty std::function would throw.
    GrownUpCheck* check = rt_.hooks().grownUpCheck ? rt_.hooks().grownUpCheck() : nullptr;
    if (!check || !check->isShowing()) return fail(c, "no grown-up check is asking");
    // A copy of the expected digits, which the "wrong" case below replaces without touching the
    // check's own answer.
    std::vector<int> keys = check->answer();
    if (c.args[0] == "cancel") {
        lantern::Node* cancel = findNamed(root, GrownUpCheck::kCancelName, 1, true);
        if (!cancel) return fail(c, "the grown-up check shows no Cancel");
        return tapAt(cancel->worldBoundingBox().center());
    }
    // Adds one to the first digit, with 9 wrapping round to 0, so the key differs from the right
    // one and still exists on the pad. For the digits 4 and 2 the script taps only 5.
    if (c.args[0] == "wrong") keys = {(keys.front() + 1) % 10};
    for (int digit : keys) {
        // Each key is looked up just before its tap, so a key that is missing or hidden fails the
        // command at that digit, with the earlier digits already tapped.
        lantern::Node* key = findNamed(root, GrownUpCheck::keyName(digit), 1, true);
        if (!key) return fail(c, "the grown-up check shows no key " + std::to_string(digit));
        if (Outcome o = tapAt(key->worldBoundingBox().center()); o != Outcome::Ok) return o;
    }
    return Outcome::Ok;
}

ScriptDriver::Outcome ScriptDriver::expectOpened(const ScriptCommand& c) {
    const GameHooks& hooks = rt_.hooks();
    std::vector<std::string> opened = hooks.openedAddresses ? hooks.openedAddresses() : std::vector<std::string>{};
    // The position is capped at the list's present length, because an iterator past the end would
    // be undefined behaviour if the hook returned fewer addresses than last time. With three
    // addresses and a position of 1, the last two are judged.
    std::vector<std::string> since(opened.begin() + long(std::min(openedChecked_, opened.size())), opened.end());
    // Moves on before the verdict, so every address is judged once, whatever the result.
    openedChecked_ = opened.size();
    if (c.args[0] == "nothing") {
        return since.empty()
                   ? Outcome::Ok
                   : fail(c, "opened " + since.front() + " (and " + std::to_string(since.size() - 1) + " more)");
    }
    // Exactly one new address is wanted: the right one opened twice fails, as does the right one
    // together with another.
    if (since.size() == 1 && since.front() == c.args[0]) return Outcome::Ok;
    return fail(c, std::to_string(since.size()) + " addresses opened" +
                       (since.empty() ? "" : ", first " + since.front()) + "; wanted " + c.args[0] + " once");
}

namespace {

ScriptedWebView* scriptedView(const GameHooks& hooks) {
    return hooks.scriptedWebView ? hooks.scriptedWebView() : nullptr;
}

}  // namespace

ScriptDriver::Outcome ScriptDriver::web(const ScriptCommand& c) {
    ScriptedWebView* view = scriptedView(rt_.hooks());
    if (!view) return fail(c, "no web view");
    // finish fills in the reason when it returns false. Any argument other than "loaded" is passed
    // on as a load that did not succeed.
    if (std::string why; !view->finish(c.args[0] == "loaded", why)) return fail(c, why);
    // Runs one frame, so the game can respond before the next command looks; if it closes in that
    // frame, the script ends.
    return stepped();
}

ScriptDriver::Outcome ScriptDriver::webLink(const ScriptCommand& c) {
    ScriptedWebView* view = scriptedView(rt_.hooks());
    if (!view) return fail(c, "no web view");
    view->follow(c.args[0]);
    return stepped();
}

ScriptDriver::Outcome ScriptDriver::expectWeb(const ScriptCommand& c) {
    ScriptedWebView* view = scriptedView(rt_.hooks());
    // A missing view is a state that can be expected here, whereas the commands that drive the
    // view fail without one.
    std::string is = !view ? "absent" : view->isVisible() ? "visible" : "hidden";
    if (is != c.args[0]) return fail(c, "the web view is " + is + ", not " + c.args[0]);
    // The address is compared only when the script gives one, and for an exact match. By now the
    // view may be taken to exist unless the script expected "absent".
    if (c.args.size() > 1 && view->address() != c.args[1]) {
        return fail(c, "the web view holds '" + view->address() + "', not " + c.args[1]);
    }
    return Outcome::Ok;
}

ScriptDriver::Outcome ScriptDriver::netSettle(const ScriptCommand& c) {
    // Real time for the network, no game time: what a script sees next does not depend on how
    // fast the server answered.
    if (!lantern::Downloads::shared().waitIdle(c.numberOr(0, kNetSettleSeconds))) {
        // Reached when the time limit passes first; the count is taken after the wait, so it can
        // be lower than it was when the limit ran out.
        return fail(c, std::to_string(lantern::Downloads::shared().activeCount()) + " downloads still running");
    }
    return Outcome::Ok;
}

ScriptDriver::Outcome ScriptDriver::expectNoMissingAssets(const ScriptCommand& c) {
    // Nothing here clears the engine's list, so this check does not start afresh as the sound and
    // address checks do: an asset missed before an earlier check still fails a later one.
    const auto& missing = lantern::missingAssets();
    if (missing.empty()) return Outcome::Ok;
    return fail(
        c, std::to_string(missing.size()) + " missing, first the " + missing.front().kind + " " + missing.front().name);
}

}  // namespace host

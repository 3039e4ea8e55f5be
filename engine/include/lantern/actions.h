// The stock actions, made by factory functions: moveTo(0.5f, {x, y}), sequence({a, b}), ...
// Every factory returns a fresh action; an action instance runs on one node at a time.
#pragma once

#include <functional>
#include <vector>

#include "lantern/action.h"
#include "lantern/color.h"
#include "lantern/geometry.h"

namespace lantern {

// --- Timed changes of one property (the "By" forms are relative and stack with others) ------
ActionPtr moveTo(float duration, Vec2 position);
ActionPtr moveBy(float duration, Vec2 delta);
ActionPtr jumpTo(float duration, Vec2 position, float height, int jumps);
ActionPtr jumpBy(float duration, Vec2 delta, float height, int jumps);
ActionPtr scaleTo(float duration, float scale);
ActionPtr scaleTo(float duration, float scaleX, float scaleY);
ActionPtr scaleBy(float duration, float factor);
ActionPtr scaleBy(float duration, float factorX, float factorY);
ActionPtr rotateTo(float duration, float degrees);  // the short way round
ActionPtr rotateBy(float duration, float degrees);
ActionPtr fadeIn(float duration);
ActionPtr fadeOut(float duration);
ActionPtr fadeTo(float duration, uint8_t opacity);
ActionPtr tintTo(float duration, Color3B color);
ActionPtr tintBy(float duration, int dr, int dg, int db);
ActionPtr delay(float duration);
// A custom timed change: fn(target, progress 0..1) on every step.
ActionPtr tween(float duration, std::function<void(Node*, float)> fn);

// --- Instant actions: they fire on the frame their turn comes ------------------------------
ActionPtr show();
ActionPtr hide();
ActionPtr place(Vec2 position);
ActionPtr callFunc(std::function<void()> fn);
ActionPtr callFuncN(std::function<void(Node*)> fn);
ActionPtr removeSelf(bool cleanup = true);

// --- Composition ---------------------------------------------------------------------------
ActionPtr sequence(std::vector<ActionPtr> steps);  // one after another, time carried over
ActionPtr spawn(std::vector<ActionPtr> parts);     // all together; ends with the longest
ActionPtr repeat(ActionPtr action, unsigned times);
ActionPtr repeatForever(ActionPtr action);

// --- Easing wrappers (the wrapped action's progress goes through the curve) -----------------
ActionPtr easeSineIn(ActionPtr action);
ActionPtr easeSineOut(ActionPtr action);
ActionPtr easeSineInOut(ActionPtr action);
ActionPtr easeBackIn(ActionPtr action);
ActionPtr easeBackOut(ActionPtr action);
ActionPtr easeBackInOut(ActionPtr action);
ActionPtr easeBounceIn(ActionPtr action);
ActionPtr easeBounceOut(ActionPtr action);
ActionPtr easeBounceInOut(ActionPtr action);
ActionPtr easeElasticIn(ActionPtr action, float period = 0.3f);
ActionPtr easeElasticOut(ActionPtr action, float period = 0.3f);
ActionPtr easeElasticInOut(ActionPtr action, float period = 0.3f);
ActionPtr easeWith(ActionPtr action, std::function<float(float)> curve);

// Sets the tag and returns the same action, for runAction(tagged(7, moveBy(...))).
ActionPtr tagged(int tag, ActionPtr action);

}  // namespace lantern

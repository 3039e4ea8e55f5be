/*
 * Keeps a pointer to the most recently constructed Application, which current() returns, or null.
 */
#include "lantern/application.h"

namespace lantern {
namespace {
Application* currentApp = nullptr;
}

Application::Application() { currentApp = this; }

Application::~Application() {
    // Destroying an older instance must not clear the pointer to a newer one.
    if (currentApp == this) currentApp = nullptr;
}

Application* Application::current() { return currentApp; }

}  // namespace lantern

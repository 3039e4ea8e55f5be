// The game as the browser host runs it: the web bridge installed, the save reports held until the
// browser's storage has the save.
#pragma once

#include <memory>

namespace lantern {
class Application;
}

namespace host {
class Runtime;
}

namespace host::web {

std::unique_ptr<lantern::Application> createWebApplication(Runtime& runtime);

}  // namespace host::web

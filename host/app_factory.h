// Makes the application object the host runs (the game's, or the demo until the game starts up).
#pragma once

#include <memory>

namespace lantern {
class Application;
}

namespace host {

class Runtime;

std::unique_ptr<lantern::Application> createApplication(Runtime& runtime);

}  // namespace host

// Makes the application object the host runs: the game's, or with --demo the engine demo's.
#pragma once

#include <memory>

namespace lantern {
class Application;
}

namespace host {

class Runtime;

// The game, or with --demo the engine demo screens.
std::unique_ptr<lantern::Application> createApplication(Runtime& runtime);
std::unique_ptr<lantern::Application> createDemoApplication(Runtime& runtime);

}  // namespace host

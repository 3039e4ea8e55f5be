// Chooses the application the host runs.
#include "app_factory.h"

#include "lantern/application.h"
#include "runtime.h"

namespace host {

std::unique_ptr<lantern::Application> createApplication(Runtime& runtime) {
    // The game's own start-up is not built yet; the demo screens stand in for it.
    return createDemoApplication(runtime);
}

}  // namespace host

/* The entry surface's header compiles as C (a C host includes it); the suite calls this. */
#include "tarvo_klinik.h"

int tk_header_check_as_c(void) {
    tk_config config = {0};
    config.screen_width = 1024;
    return tk_create(&config, 0, 0) == 0 && tk_exit_requested(0) == 0;
}

/*
 * Passes both roles on to integration and hands its exit codes back unchanged.
 */
#include "main/one_shot_roles.h"

#include "integration/roles.h"

namespace tovrin {

int run_redirect_role(bool set_redirect) {
    return integration::run_redirect_role(set_redirect);
}

int run_uninstall_role() {
    return integration::run_uninstall_role();
}

} // namespace tovrin

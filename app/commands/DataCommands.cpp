#include "app/commands/CommandRegistry.h"

namespace tarvo {

void registerDataCommands(CommandRegistry&) {}

}  // namespace tarvo

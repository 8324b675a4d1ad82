#include "app/commands/CommandRegistry.h"

namespace tarvo {

void registerHandCommands(CommandRegistry&) {}

}  // namespace tarvo

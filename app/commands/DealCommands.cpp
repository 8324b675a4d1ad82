#include "app/commands/CommandRegistry.h"

namespace tarvo {

void registerDealCommands(CommandRegistry&) {}

}  // namespace tarvo

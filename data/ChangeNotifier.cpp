#include "data/ChangeNotifier.h"

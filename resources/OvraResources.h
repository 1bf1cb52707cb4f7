#pragma once

// Registers the built-in pictures under ":/images/". Linking ovra_resources already
// registers them at start-up; this is for code that must not depend on that ordering.
void initOvraResources();

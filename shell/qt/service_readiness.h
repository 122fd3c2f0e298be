#pragma once

// Tells a service manager that started the program (systemd, Type=notify)
// that it is ready; the application calls it the first time the watcher
// opens its folder. A failure to tell it is said on standard error.
void tellServiceManagerReady();

#pragma once
// The services' window templates, and the hooks through which the services
// open windows (announcements, the required-update alert, messages,
// confirmations, waiting, the contact mail, the tracking reminder).
void RegisterServiceWindows();

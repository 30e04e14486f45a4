/*
 * Fills a GameServices record with pointers to this struct's own members, so the record is usable
 * only while that struct lives.
 */
#include "support/headless_services.h"

#include <chrono>

GameServices HeadlessServices::services(bool overlay) {
    GameServices services;
    services.renderer = &renderer;
    services.tasks = &tasks;
    services.input = &input;
    services.start_sound = false;
    services.job_start_delay = std::chrono::milliseconds(0);
    services.overlay = overlay;
    services.texture_quality = 2;
    return services;
}

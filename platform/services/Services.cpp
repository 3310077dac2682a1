#include "platform/services/Services.h"

#include "platform/core/Hot.h"

namespace plat {

namespace {
Services g_services;
}

Services& InstalledServices()
{
    return g_services;
}

void SetServices(const Services& s)
{
    g_services = s;
}

PLAT_EVERY_SECOND DateTime Now()
{
    return g_services.clock->Now();
}

std::int64_t BootMs()
{
    return g_services.clock->BootMs();
}

std::int64_t UtcMs()
{
    return g_services.clock->UtcMs();
}

int UtcOffsetAt(std::int64_t utcSecond)
{
    return g_services.clock->UtcOffsetAt(utcSecond);
}

void ShowMessage(const QString& caption, const QString& text, MsgIcon icon)
{
    g_services.messageBox->Show(caption, text, icon);
}

void PostMessage(const QString& caption, const QString& text, MsgIcon icon)
{
    g_services.messageBox->Post(caption, text, icon);
}

}  // namespace plat

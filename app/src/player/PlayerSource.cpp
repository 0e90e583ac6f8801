/*
 * Plays a recording one record per call, sleeping on the calling thread before it passes the event
 * to the observers.
 */
#include "player/PlayerSource.h"

#include "core/OSUtils.h"
#include "tool/Format.h"

#include <cmath>

namespace qv {

PlayerSource::PlayerSource(const std::string& path)
    : file(path, File::FILE_IN, /*append=*/false, /*loop=*/false, /*qv11Format=*/false)
{}

void PlayerSource::push()
{
    int station = 0;
    if (!file.read(event, &station))
        return;

    if (previousTime != 0) {
        const double gap = std::trunc(event.time - previousTime);
        // Times that run backwards or are not finite give no pause; 1000.2 to 1250.9 gives 250.
        const double pause = std::isfinite(gap) && gap > 0 ? gap : 0;
        OSUtils::sleep(pause);
        print("slept: %.0f\n", pause);
    }
    previousTime = event.time;
    updateObservers(event);
}

} // namespace qv

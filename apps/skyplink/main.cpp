// The skyplink program: picks the backend from the options and the settings
// file, runs the game and ends with its status.
#include "apps/skyplink/cli.h"
#include "game/program.h"

int main(int argc, char** argv)
{
    skyplink::cli::choices c;
    if (const int status = pixola::launch::start(argc, argv, c); status >= 0) {
        return status;
    }
    return pixola::launch::finish(c, skyplink::run_game());
}

// The game's activity: SDL's activity running the game's native library "main".
package games.kirno;

import org.libsdl.app.SDLActivity;

public class KirnoActivity extends SDLActivity {
    // Loaded in this order: SDL2 and SDL2_mixer first, since the game links against both.
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_mixer", "main"};
    }
}

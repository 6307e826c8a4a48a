# The Android package's one activity: the browser build of the game, full screen in a WebView.
#
# This file is the activity's source. Nothing on the build machine compiles Java into Android's
# bytecode, so the activity is written in smali, the assembler language of that bytecode, and
# `smali` assembles it (with AssetClient.smali and ShellBridge.smali beside it) into
# classes.dex. Each method says in plain words what it does, and every instruction that is not
# plain from its name says why it is there. smali takes any register for any argument: the
# package's checks (android/checks/FrameworkCalls.java) hold every call, its signature and the
# types of the registers it passes to Android 6.0's framework.
#
# Reading smali: `.registers N` gives a method N registers; the last ones hold the arguments,
# named p0 (`this`), p1, ... and the first ones, v0, v1, ..., are its locals. `invoke-*` calls a
# method named as Lclass;->name(argument types)result type, and `move-result*` takes what it
# returned. Z is boolean, I int, V void, L...; a class.
#
# The page is served from the package's own assets on https://appassets.androidplatform.net/
# (AssetClient answers every request; nothing goes to the network, and the package asks for no
# INTERNET permission). The page keeps its saves in the WebView's IndexedDB, which lives in the
# app's data and survives restarts. The activity and the page talk only through a few scripts
# the activity runs in the page (the `# script:` strings below and in AssetClient.smali, which
# the package's checks run in a browser against the same page) and through ShellBridge, which
# the page calls.
.class public final Lgames/kirno/web/WebActivity;
.super Landroid/app/Activity;

# The WebView that shows the game; made in onCreate.
.field private view:Landroid/webkit/WebView;


.method public constructor <init>()V
    .registers 1
    invoke-direct {p0}, Landroid/app/Activity;-><init>()V
    return-void
.end method


# Makes the WebView, sets it up for the game and loads the page.
.method protected onCreate(Landroid/os/Bundle;)V
    .registers 6
    invoke-super {p0, p1}, Landroid/app/Activity;->onCreate(Landroid/os/Bundle;)V

    # The screen stays on while the game is in front: a player may think for a while between
    # two touches.
    invoke-virtual {p0}, Landroid/app/Activity;->getWindow()Landroid/view/Window;
    move-result-object v0
    const/16 v1, 0x80    # WindowManager.LayoutParams.FLAG_KEEP_SCREEN_ON
    invoke-virtual {v0, v1}, Landroid/view/Window;->addFlags(I)V

    new-instance v0, Landroid/webkit/WebView;
    invoke-direct {v0, p0}, Landroid/webkit/WebView;-><init>(Landroid/content/Context;)V
    iput-object v0, p0, Lgames/kirno/web/WebActivity;->view:Landroid/webkit/WebView;

    # The game is a script; DOM storage on. Media may start without a touch (the title's
    # music), and the WebView reads no file or content address: everything comes from the
    # package's assets through AssetClient.
    invoke-virtual {v0}, Landroid/webkit/WebView;->getSettings()Landroid/webkit/WebSettings;
    move-result-object v1
    const/4 v2, 0x1
    invoke-virtual {v1, v2}, Landroid/webkit/WebSettings;->setJavaScriptEnabled(Z)V
    invoke-virtual {v1, v2}, Landroid/webkit/WebSettings;->setDomStorageEnabled(Z)V
    const/4 v2, 0x0
    invoke-virtual {v1, v2}, Landroid/webkit/WebSettings;->setMediaPlaybackRequiresUserGesture(Z)V
    invoke-virtual {v1, v2}, Landroid/webkit/WebSettings;->setAllowFileAccess(Z)V
    invoke-virtual {v1, v2}, Landroid/webkit/WebSettings;->setAllowContentAccess(Z)V

    # Every request of the page is answered from the assets.
    new-instance v1, Lgames/kirno/web/AssetClient;
    invoke-virtual {p0}, Landroid/app/Activity;->getAssets()Landroid/content/res/AssetManager;
    move-result-object v2
    invoke-direct {v1, v2}, Lgames/kirno/web/AssetClient;-><init>(Landroid/content/res/AssetManager;)V
    invoke-virtual {v0, v1}, Landroid/webkit/WebView;->setWebViewClient(Landroid/webkit/WebViewClient;)V

    # The page's window.KirnoShell: how the quit dialog's "yes" closes the activity.
    new-instance v1, Lgames/kirno/web/ShellBridge;
    invoke-direct {v1, p0}, Lgames/kirno/web/ShellBridge;-><init>(Landroid/app/Activity;)V
    const-string v2, "KirnoShell"
    invoke-virtual {v0, v1, v2}, Landroid/webkit/WebView;->addJavascriptInterface(Ljava/lang/Object;Ljava/lang/String;)V

    invoke-virtual {p0, v0}, Landroid/app/Activity;->setContentView(Landroid/view/View;)V
    invoke-direct {p0}, Lgames/kirno/web/WebActivity;->hideSystemBars()V

    const-string v1, "https://appassets.androidplatform.net/index.html"
    invoke-virtual {v0, v1}, Landroid/webkit/WebView;->loadUrl(Ljava/lang/String;)V
    return-void
.end method


# Immersive full screen: the status and navigation bars hidden, the page laid out under them,
# and a swipe from the edge shows them only for a moment.
.method private hideSystemBars()V
    .registers 3
    invoke-virtual {p0}, Landroid/app/Activity;->getWindow()Landroid/view/Window;
    move-result-object v0
    invoke-virtual {v0}, Landroid/view/Window;->getDecorView()Landroid/view/View;
    move-result-object v0
    # SYSTEM_UI_FLAG_IMMERSIVE_STICKY 0x1000 | LAYOUT_FULLSCREEN 0x400
    # | LAYOUT_HIDE_NAVIGATION 0x200 | LAYOUT_STABLE 0x100 | FULLSCREEN 0x4
    # | HIDE_NAVIGATION 0x2
    const/16 v1, 0x1706
    invoke-virtual {v0, v1}, Landroid/view/View;->setSystemUiVisibility(I)V
    return-void
.end method


# Android shows the bars again when a dialog of the system or a swipe took the focus; they go
# once the activity has the focus back.
.method public onWindowFocusChanged(Z)V
    .registers 2
    invoke-super {p0, p1}, Landroid/app/Activity;->onWindowFocusChanged(Z)V
    if-eqz p1, :done
    invoke-direct {p0}, Lgames/kirno/web/WebActivity;->hideSystemBars()V
    :done
    return-void
.end method


# The Back key (or the back gesture) is the game's Escape: back from a screen, the pause
# dialog in a level, the quit dialog on the title. The activity stays; only the quit
# dialog's "yes" closes it (ShellBridge).
.method public onBackPressed()V
    .registers 4
    iget-object v0, p0, Lgames/kirno/web/WebActivity;->view:Landroid/webkit/WebView;
    # script: back
    const-string v1, "['keydown', 'keyup'].forEach(function (type) { window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', keyCode: 27, bubbles: true })); });"
    const/4 v2, 0x0
    invoke-virtual {v0, v1, v2}, Landroid/webkit/WebView;->evaluateJavascript(Ljava/lang/String;Landroid/webkit/ValueCallback;)V
    return-void
.end method


# Leaving the app: the game gets a lost focus, which pauses a level in play (its pause dialog
# is open when the player comes back), and its sound stops: a paused WebView goes on playing
# the page's audio. WebView.onPause then hides the page, whose game runs one more frame (to
# take the lost focus) and stops its loop.
.method protected onPause()V
    .registers 4
    invoke-super {p0}, Landroid/app/Activity;->onPause()V
    iget-object v0, p0, Lgames/kirno/web/WebActivity;->view:Landroid/webkit/WebView;
    # script: pause
    const-string v1, "window.dispatchEvent(new FocusEvent('blur')); var sdl = window.Module && Module.SDL2; if (sdl && sdl.audioContext) sdl.audioContext.suspend();"
    const/4 v2, 0x0
    invoke-virtual {v0, v1, v2}, Landroid/webkit/WebView;->evaluateJavascript(Ljava/lang/String;Landroid/webkit/ValueCallback;)V
    invoke-virtual {v0}, Landroid/webkit/WebView;->onPause()V
    return-void
.end method


# Back in front: the page is shown again, its loop goes on (with the pause dialog open when a
# level was in play), the sound comes back, and the game has the focus again, so that the next
# time the app is left it is paused again.
.method protected onResume()V
    .registers 4
    invoke-super {p0}, Landroid/app/Activity;->onResume()V
    iget-object v0, p0, Lgames/kirno/web/WebActivity;->view:Landroid/webkit/WebView;
    invoke-virtual {v0}, Landroid/webkit/WebView;->onResume()V
    # script: resume
    const-string v1, "window.dispatchEvent(new FocusEvent('focus')); var sdl = window.Module && Module.SDL2; if (sdl && sdl.audioContext) sdl.audioContext.resume();"
    const/4 v2, 0x0
    invoke-virtual {v0, v1, v2}, Landroid/webkit/WebView;->evaluateJavascript(Ljava/lang/String;Landroid/webkit/ValueCallback;)V
    return-void
.end method


# The WebView's page and its threads end with the activity.
.method protected onDestroy()V
    .registers 2
    iget-object v0, p0, Lgames/kirno/web/WebActivity;->view:Landroid/webkit/WebView;
    invoke-virtual {v0}, Landroid/webkit/WebView;->destroy()V
    invoke-super {p0}, Landroid/app/Activity;->onDestroy()V
    return-void
.end method

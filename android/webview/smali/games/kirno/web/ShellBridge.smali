# The page's window.KirnoShell (WebActivity adds it to the WebView): the one thing the page asks
# of the app, to close it when the player said "yes" in the quit dialog. (How to read smali:
# see WebActivity.smali.)
.class public final Lgames/kirno/web/ShellBridge;
.super Ljava/lang/Object;
.implements Ljava/lang/Runnable;

.field private final activity:Landroid/app/Activity;


.method public constructor <init>(Landroid/app/Activity;)V
    .registers 2
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    iput-object p1, p0, Lgames/kirno/web/ShellBridge;->activity:Landroid/app/Activity;
    return-void
.end method


# KirnoShell.quit(): the page calls it on a thread of the WebView's own; the activity is
# closed on its main thread (run, below).
.method public quit()V
    .registers 2
    .annotation runtime Landroid/webkit/JavascriptInterface;
    .end annotation
    iget-object v0, p0, Lgames/kirno/web/ShellBridge;->activity:Landroid/app/Activity;
    invoke-virtual {v0, p0}, Landroid/app/Activity;->runOnUiThread(Ljava/lang/Runnable;)V
    return-void
.end method


.method public run()V
    .registers 2
    iget-object v0, p0, Lgames/kirno/web/ShellBridge;->activity:Landroid/app/Activity;
    invoke-virtual {v0}, Landroid/app/Activity;->finish()V
    return-void
.end method

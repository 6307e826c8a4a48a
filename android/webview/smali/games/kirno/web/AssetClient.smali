# The WebView's client: answers every request of the page from the package's assets, so the
# game plays with no network at all. (How to read smali: see WebActivity.smali.)
#
# The page's origin is https://appassets.androidplatform.net, the address Android's WebView
# keeps for an app's own content: the page is a secure context (IndexedDB, workers), and its
# storage belongs to that origin. A path there names an asset (/kirno.wasm is the asset
# kirno.wasm; / is index.html), sent with the type its name ends in. Every other address is
# refused with an empty answer, and so is an asset that does not exist.
.class public final Lgames/kirno/web/AssetClient;
.super Landroid/webkit/WebViewClient;

.field private final assets:Landroid/content/res/AssetManager;


.method public constructor <init>(Landroid/content/res/AssetManager;)V
    .registers 2
    invoke-direct {p0}, Landroid/webkit/WebViewClient;-><init>()V
    iput-object p1, p0, Lgames/kirno/web/AssetClient;->assets:Landroid/content/res/AssetManager;
    return-void
.end method


# The answer to one request of the page: an asset, or a refusal; never null, which would let
# the WebView go to the network.
.method public shouldInterceptRequest(Landroid/webkit/WebView;Landroid/webkit/WebResourceRequest;)Landroid/webkit/WebResourceResponse;
    .registers 10
    # v0 the address, v1 and v2 its parts and what they are compared with, v3 the asset's
    # stream, v4 its type.
    invoke-interface {p2}, Landroid/webkit/WebResourceRequest;->getUrl()Landroid/net/Uri;
    move-result-object v0

    const-string v1, "https"
    invoke-virtual {v0}, Landroid/net/Uri;->getScheme()Ljava/lang/String;
    move-result-object v2
    invoke-virtual {v1, v2}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v1
    if-eqz v1, :refuse

    const-string v1, "appassets.androidplatform.net"
    invoke-virtual {v0}, Landroid/net/Uri;->getHost()Ljava/lang/String;
    move-result-object v2
    invoke-virtual {v1, v2}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v1
    if-eqz v1, :refuse

    # The path without its leading "/" is the asset's name; the empty name is the page.
    invoke-virtual {v0}, Landroid/net/Uri;->getPath()Ljava/lang/String;
    move-result-object v1
    if-eqz v1, :page
    const-string v2, "/"
    invoke-virtual {v1, v2}, Ljava/lang/String;->startsWith(Ljava/lang/String;)Z
    move-result v2
    if-eqz v2, :refuse
    const/4 v2, 0x1
    invoke-virtual {v1, v2}, Ljava/lang/String;->substring(I)Ljava/lang/String;
    move-result-object v1
    invoke-virtual {v1}, Ljava/lang/String;->isEmpty()Z
    move-result v2
    if-eqz v2, :open
    :page
    const-string v1, "index.html"

    :open
    :try_start
    iget-object v3, p0, Lgames/kirno/web/AssetClient;->assets:Landroid/content/res/AssetManager;
    invoke-virtual {v3, v1}, Landroid/content/res/AssetManager;->open(Ljava/lang/String;)Ljava/io/InputStream;
    move-result-object v3
    :try_end
    .catch Ljava/io/IOException; {:try_start .. :try_end} :missing

    invoke-static {v1}, Lgames/kirno/web/AssetClient;->typeOf(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v4
    new-instance v5, Landroid/webkit/WebResourceResponse;
    const/4 v6, 0x0    # no text encoding given: the page names its own (utf-8)
    invoke-direct {v5, v4, v6, v3}, Landroid/webkit/WebResourceResponse;-><init>(Ljava/lang/String;Ljava/lang/String;Ljava/io/InputStream;)V
    return-object v5

    :refuse
    invoke-static {}, Lgames/kirno/web/AssetClient;->refusal()Landroid/webkit/WebResourceResponse;
    move-result-object v0
    return-object v0

    # A name that is not among the assets (AssetManager.open throws).
    :missing
    move-exception v0
    goto :refuse
.end method


# An empty "404 Not Found": what the page gets for anything that is not one of its assets.
.method private static refusal()Landroid/webkit/WebResourceResponse;
    .registers 8
    new-instance v0, Landroid/webkit/WebResourceResponse;
    const-string v1, "text/plain"
    const/4 v2, 0x0
    const/16 v3, 0x194    # 404
    const-string v4, "Not Found"
    new-instance v5, Ljava/util/HashMap;
    invoke-direct {v5}, Ljava/util/HashMap;-><init>()V
    const/4 v7, 0x0
    new-array v7, v7, [B
    new-instance v6, Ljava/io/ByteArrayInputStream;
    invoke-direct {v6, v7}, Ljava/io/ByteArrayInputStream;-><init>([B)V
    invoke-direct/range {v0 .. v6}, Landroid/webkit/WebResourceResponse;-><init>(Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;Ljava/util/Map;Ljava/io/InputStream;)V
    return-object v0
.end method


# The type an asset is sent with, by how its name ends: the site's pages, scripts, the game's
# WebAssembly (which the browser compiles while it downloads only when it comes as
# application/wasm), its packed data, the web manifest and the icons.
.method private static typeOf(Ljava/lang/String;)Ljava/lang/String;
    .registers 3
    # types: each name ending, then its type; the last type is for any other name.
    const-string v0, ".html"
    invoke-virtual {p0, v0}, Ljava/lang/String;->endsWith(Ljava/lang/String;)Z
    move-result v1
    if-eqz v1, :not_html
    const-string v0, "text/html"
    return-object v0
    :not_html
    const-string v0, ".js"
    invoke-virtual {p0, v0}, Ljava/lang/String;->endsWith(Ljava/lang/String;)Z
    move-result v1
    if-eqz v1, :not_js
    const-string v0, "text/javascript"
    return-object v0
    :not_js
    const-string v0, ".wasm"
    invoke-virtual {p0, v0}, Ljava/lang/String;->endsWith(Ljava/lang/String;)Z
    move-result v1
    if-eqz v1, :not_wasm
    const-string v0, "application/wasm"
    return-object v0
    :not_wasm
    const-string v0, ".webmanifest"
    invoke-virtual {p0, v0}, Ljava/lang/String;->endsWith(Ljava/lang/String;)Z
    move-result v1
    if-eqz v1, :not_manifest
    const-string v0, "application/manifest+json"
    return-object v0
    :not_manifest
    const-string v0, ".json"
    invoke-virtual {p0, v0}, Ljava/lang/String;->endsWith(Ljava/lang/String;)Z
    move-result v1
    if-eqz v1, :not_json
    const-string v0, "application/json"
    return-object v0
    :not_json
    const-string v0, ".png"
    invoke-virtual {p0, v0}, Ljava/lang/String;->endsWith(Ljava/lang/String;)Z
    move-result v1
    if-eqz v1, :not_png
    const-string v0, "image/png"
    return-object v0
    :not_png
    const-string v0, "application/octet-stream"
    return-object v0
.end method


# Once the page has loaded, the quit dialog's "yes" closes the activity instead of showing the
# page's "the game has ended" (which is for a browser's tab, which a page cannot close).
.method public onPageFinished(Landroid/webkit/WebView;Ljava/lang/String;)V
    .registers 5
    # script: ended
    const-string v0, "if (window.Module) { Module.kirnoEnded = function () { KirnoShell.quit(); }; }"
    const/4 v1, 0x0
    invoke-virtual {p1, v0, v1}, Landroid/webkit/WebView;->evaluateJavascript(Ljava/lang/String;Landroid/webkit/ValueCallback;)V
    return-void
.end method

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>tess::BoardAccessible</name>
    <message>
        <source>空き: %1 列 %2 行</source>
        <translation>Empty: column %1, row %2</translation>
    </message>
    <message>
        <source>裏向きのパネル: いまは %1 列 %2 行</source>
        <translation>Face-down panel, now at column %1, row %2</translation>
    </message>
    <message>
        <source>パネル %1: 正しい位置は %2 列 %3 行、いまは %4 列 %5 行</source>
        <translation>Panel %1: belongs at column %2, row %3; now at column %4, row %5</translation>
    </message>
    <message>
        <source>パズル盤面: %1</source>
        <translation>Puzzle board: %1</translation>
    </message>
    <message>
        <source>名前のないパズル</source>
        <translation>Untitled puzzle</translation>
    </message>
    <message>
        <source>完成図表示: スペースか Enter で盤面に戻ります</source>
        <translation>Viewing the finished picture: Space or Enter goes back to the board</translation>
    </message>
    <message>
        <source>Enter でもう一度遊べます</source>
        <translation>Press Enter to play again</translation>
    </message>
    <message>
        <source>矢印キーでカーソルを出します</source>
        <translation>Press an arrow key to show the cursor</translation>
    </message>
    <message>
        <source>持っているパネル: %1 枚。</source>
        <translation>Panels held: %1. </translation>
    </message>
    <message>
        <source>ここには置けません。</source>
        <translation>It does not fit here. </translation>
    </message>
    <message>
        <source>完成しました。</source>
        <translation>Complete! </translation>
    </message>
    <message>
        <source>つながりました。</source>
        <translation>Joined. </translation>
    </message>
    <message>
        <source>端のパネルを先に整列しました: %1 枚が動きました。</source>
        <translation>Edge panels arranged first: %1 moved. </translation>
    </message>
    <message>
        <source>パネルを色で整列しました: %1 枚が動きました。</source>
        <translation>Panels arranged by colour: %1 moved. </translation>
    </message>
    <message>
        <source>パネルを整列しました: %1 枚が動きました。</source>
        <translation>Panels arranged: %1 moved. </translation>
    </message>
</context>
<context>
    <name>tess::BoardPainter</name>
    <message>
        <source>完成図表示中</source>
        <translation>Viewing the picture</translation>
    </message>
    <message>
        <source>編集中</source>
        <translation>Editing</translation>
    </message>
    <message>
        <source>？パネルをクリックしてください</source>
        <translation>Click panels to blind them</translation>
    </message>
    <message>
        <source>接合パネルをドラッグしてください</source>
        <translation>Drag over panels to glue them</translation>
    </message>
</context>
<context>
    <name>tess::CommonDialog</name>
    <message>
        <source>ピクチャファイル</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>すべて(*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>MIDIファイル</source>
        <translation>MIDI files</translation>
    </message>
    <message>
        <source>WAVEファイル</source>
        <translation>WAVE files</translation>
    </message>
</context>
<context>
    <name>tess::FileList</name>
    <message>
        <source>その他</source>
        <translation>Other...</translation>
    </message>
</context>
<context>
    <name>tess::FontDialog</name>
    <message>
        <source>標準</source>
        <translation>Regular</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>太字</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>太字 斜体</source>
        <translation>Bold Italic</translation>
    </message>
    <message>
        <source>フォント</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>フォント名(&amp;F):</source>
        <translation>&amp;Font:</translation>
    </message>
    <message>
        <source>スタイル(&amp;Y):</source>
        <translation>St&amp;yle:</translation>
    </message>
    <message>
        <source>サイズ(&amp;S):</source>
        <translation>&amp;Size:</translation>
    </message>
    <message>
        <source>サンプル</source>
        <translation>Sample</translation>
    </message>
</context>
<context>
    <name>tess::FormMake</name>
    <message>
        <source>横(&amp;W):</source>
        <translation>&amp;Across:</translation>
    </message>
    <message>
        <source>縦(&amp;H):</source>
        <translation>&amp;Down:</translation>
    </message>
    <message>
        <source>完成図を表示する(&amp;V)</source>
        <translation>Allow pre&amp;view</translation>
    </message>
    <message>
        <source>パネルを結合する(&amp;N)</source>
        <translation>&amp;Join panels</translation>
    </message>
    <message>
        <source>?パネル設定(&amp;R)</source>
        <translation>Set &amp;blind panels</translation>
    </message>
    <message>
        <source>接合パネル設定(&amp;J)</source>
        <translation>Set &amp;glued panels</translation>
    </message>
    <message>
        <source>背景画像(&amp;G):</source>
        <translation>&amp;Background:</translation>
    </message>
    <message>
        <source>背景画像の表示方法(&amp;D):</source>
        <translation>Background &amp;display:</translation>
    </message>
    <message>
        <source>枠の色(通常時):</source>
        <translation>Frame colour:</translation>
    </message>
    <message>
        <source>枠の色(選択時):</source>
        <translation>Held frame:</translation>
    </message>
    <message>
        <source>?パネル:</source>
        <translation>Blind:</translation>
    </message>
    <message>
        <source>通常時BGM(&amp;N):</source>
        <translation>&amp;Game music:</translation>
    </message>
    <message>
        <source>完成時BGM(&amp;C):</source>
        <translation>&amp;Finale music:</translation>
    </message>
    <message>
        <source>効果音(&amp;W):</source>
        <translation>&amp;Sound effect:</translation>
    </message>
    <message>
        <source>メッセージを表示(&amp;T)</source>
        <translation>Sho&amp;w message</translation>
    </message>
    <message>
        <source>メッセージ編集(&amp;E)</source>
        <translation>&amp;Edit message...</translation>
    </message>
    <message>
        <source>新規作成(&amp;N)</source>
        <translation>&amp;New puzzle...</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>編集禁止で保存(&amp;R)</source>
        <translation>Save &amp;read-only</translation>
    </message>
    <message>
        <source>パネル(&amp;P)</source>
        <translation>&amp;Panels</translation>
    </message>
    <message>
        <source>画面(&amp;A)</source>
        <translation>&amp;Look</translation>
    </message>
    <message>
        <source>BGM(&amp;B)</source>
        <translation>&amp;Music</translation>
    </message>
    <message>
        <source>その他(&amp;O)</source>
        <translation>&amp;Other</translation>
    </message>
    <message>
        <source>自動的に決定</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>中央に表示</source>
        <translation>Centred</translation>
    </message>
    <message>
        <source>そのまま拡大表示</source>
        <translation>Stretched</translation>
    </message>
    <message>
        <source>並べて表示</source>
        <translation>Tiled</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>横を減らす</source>
        <translation>Fewer panels across</translation>
    </message>
    <message>
        <source>横を増やす</source>
        <translation>More panels across</translation>
    </message>
    <message>
        <source>縦を減らす</source>
        <translation>Fewer panels down</translation>
    </message>
    <message>
        <source>縦を増やす</source>
        <translation>More panels down</translation>
    </message>
    <message>
        <source>前の?パネルの絵</source>
        <translation>Previous blind face</translation>
    </message>
    <message>
        <source>?パネルの絵</source>
        <translation>Blind face</translation>
    </message>
    <message>
        <source>次の?パネルの絵</source>
        <translation>Next blind face</translation>
    </message>
    <message>
        <source>通常時BGMを試聴</source>
        <translation>Listen to the game music</translation>
    </message>
    <message>
        <source>完成時BGMを試聴</source>
        <translation>Listen to the finale music</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>tess::FormMenu</name>
    <message>
        <source>参照(&amp;O)</source>
        <translation>&amp;Browse...</translation>
    </message>
    <message>
        <source>決定(&amp;R)</source>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>メニュー</source>
        <translation>Puzzle Menu</translation>
    </message>
    <message>
        <source>パズルの一覧</source>
        <translation>Puzzles</translation>
    </message>
</context>
<context>
    <name>tess::FormText</name>
    <message>
        <source>メッセージ編集</source>
        <translation>Message Editor</translation>
    </message>
    <message>
        <source>フォント(&amp;F)</source>
        <translation>&amp;Font...</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>横位置(&amp;A):</source>
        <translation>&amp;Across:</translation>
    </message>
    <message>
        <source>上</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>下</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>縦位置(&amp;P):</source>
        <translation>&amp;Down:</translation>
    </message>
    <message>
        <source>標準</source>
        <translation>Plain</translation>
    </message>
    <message>
        <source>影つき</source>
        <translation>Shadow</translation>
    </message>
    <message>
        <source>ふちどり</source>
        <translation>Outline</translation>
    </message>
    <message>
        <source>立体</source>
        <translation>Raised</translation>
    </message>
    <message>
        <source>表示(&amp;V):</source>
        <translation>&amp;Style:</translation>
    </message>
    <message>
        <source>ふちどりを太く(&amp;T)</source>
        <translation>&amp;Thick outline</translation>
    </message>
    <message>
        <source>色(1):</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>色(2):</source>
        <translation>Trim:</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>赤い文字はパズルファイルに保存できません</source>
        <translation>Characters in red cannot be saved in a puzzle file</translation>
    </message>
    <message>
        <source>メッセージ</source>
        <translation>Message</translation>
    </message>
</context>
<context>
    <name>tess::Game</name>
    <message>
        <source>このファイルは読み込めません</source>
        <translation>This file cannot be opened.</translation>
    </message>
    <message>
        <source>%1（別のウィンドウで進行中のため保存しません）</source>
        <translation>%1 (played in another window: this game is not kept)</translation>
    </message>
    <message>
        <source>%1（ロックファイルを使えないため保存しません）</source>
        <translation>%1 (the lock file cannot be used: this game is not kept)</translation>
    </message>
</context>
<context>
    <name>tess::Language</name>
    <message>
        <source>Help.txt</source>
        <extracomment>The help file beside the program; its English sibling.</extracomment>
        <translation>Help_en.txt</translation>
    </message>
</context>
<context>
    <name>tess::MenuRules</name>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>開く(&amp;O)</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>メニュー(&amp;M)</source>
        <translation>Puzzle &amp;Menu...</translation>
    </message>
    <message>
        <source>新規作成(&amp;N)</source>
        <translation>&amp;New...</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>ゲーム(&amp;G)</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>完成図表示(&amp;V)</source>
        <translation>&amp;View Picture</translation>
    </message>
    <message>
        <source>パネル整列(&amp;P)</source>
        <translation>Arrange &amp;Panels</translation>
    </message>
    <message>
        <source>メッセージ表示(&amp;T)</source>
        <translation>Show &amp;Message</translation>
    </message>
    <message>
        <source>プロパティ(&amp;I)</source>
        <translation>Puzzle &amp;Info</translation>
    </message>
    <message>
        <source>最初から(&amp;S)</source>
        <translation>&amp;Start Over</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>ウィンドゥ(&amp;W)</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>標準(&amp;F)</source>
        <translation>&amp;Standard</translation>
    </message>
    <message>
        <source>小さく(&amp;L)</source>
        <translation>S&amp;maller</translation>
    </message>
    <message>
        <source>大きく(&amp;W)</source>
        <translation>&amp;Larger</translation>
    </message>
    <message>
        <source>最大(&amp;X)</source>
        <translation>Ma&amp;ximum</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>バージョン表示(&amp;A)</source>
        <translation>&amp;About Tessarune</translation>
    </message>
    <message>
        <source>ポップメニュー</source>
        <translation>Board Menu</translation>
    </message>
    <message>
        <source>完成図表示</source>
        <translation>View Picture</translation>
    </message>
    <message>
        <source>ウィンドゥ最大</source>
        <translation>Maximum Window</translation>
    </message>
    <message>
        <source>ウィンドゥ標準</source>
        <translation>Standard Window</translation>
    </message>
    <message>
        <source>プロパティ</source>
        <translation>Puzzle Info</translation>
    </message>
    <message>
        <source>パネルの整列</source>
        <translation>Arrange Panels</translation>
    </message>
    <message>
        <source>最初から</source>
        <translation>Start Over</translation>
    </message>
    <message>
        <source>メニュー</source>
        <translation>Puzzle Menu</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>ポップメニュー2</source>
        <translation>Solved Menu</translation>
    </message>
    <message>
        <source>メッセージ表示</source>
        <translation>Show Message</translation>
    </message>
    <message>
        <source>ポップアップ3</source>
        <translation>Editing Menu</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>ウィンドゥ最小</source>
        <translation>Minimum Window</translation>
    </message>
    <message>
        <source>ゲーム開始</source>
        <translation>Start Game</translation>
    </message>
    <message>
        <source>拡大鏡(&amp;Z)</source>
        <translation>Ma&amp;gnifier</translation>
    </message>
    <message>
        <source>輪郭を強調(&amp;K)</source>
        <translation>&amp;High-contrast outlines</translation>
    </message>
    <message>
        <source>サウンド(&amp;D)</source>
        <translation>Soun&amp;d</translation>
    </message>
    <message>
        <source>端のパネルを整列(&amp;E)</source>
        <translation>Arrange &amp;edge panels</translation>
    </message>
    <message>
        <source>色で整列(&amp;C)</source>
        <translation>Arrange by &amp;colour</translation>
    </message>
    <message>
        <source>端のパネルを整列</source>
        <translation>Arrange edge panels</translation>
    </message>
    <message>
        <source>色で整列</source>
        <translation>Arrange by colour</translation>
    </message>
</context>
<context>
    <name>tess::Messages</name>
    <message>
        <source>あり</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>No</translation>
    </message>
    <message>
        <source>ピース: %1 x %2</source>
        <translation>Panels: %1 x %2</translation>
    </message>
    <message>
        <source>完成図表示: </source>
        <translation>Preview: </translation>
    </message>
    <message>
        <source>パネル結合: </source>
        <translation>Joining: </translation>
    </message>
    <message>
        <source>する</source>
        <translation>On</translation>
    </message>
    <message>
        <source>しない</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>メッセージ: </source>
        <translation>Message: </translation>
    </message>
    <message>
        <source>編集: </source>
        <translation>Editing: </translation>
    </message>
    <message>
        <source>可</source>
        <translation>Allowed</translation>
    </message>
    <message>
        <source>不可</source>
        <translation>Locked</translation>
    </message>
    <message>
        <source>保存しました</source>
        <translation>Saved.</translation>
    </message>
    <message>
        <source>BGM演奏中</source>
        <translation>Playing music.</translation>
    </message>
    <message>
        <source>最初から始めますか?</source>
        <translation>Start over from the beginning?</translation>
    </message>
    <message>
        <source>編集禁止で保存します<byte value="xd"/>
よろしいですか?</source>
        <translation>The puzzle will be saved read-only: no one can edit it afterwards.<byte value="xd"/>
Save it?</translation>
    </message>
    <message>
        <source>縦横比が1:3以上の画像は読み込めません</source>
        <translation>A picture whose long side is three or more times its short side cannot be used.</translation>
    </message>
    <message>
        <source>32ドットより小さい画像は読み込めません</source>
        <translation>A picture smaller than 32 pixels cannot be used.</translation>
    </message>
    <message>
        <source>すべてのパネルを？パネルにすることはできません</source>
        <translation>Not every panel can be blind.</translation>
    </message>
    <message>
        <source>すべてのパネルを1つに接合することはできません</source>
        <translation>The panels cannot all be glued into one.</translation>
    </message>
    <message>
        <source>フォントサイズは8～72までです</source>
        <translation>The font size must be from 8 to 72.</translation>
    </message>
    <message>
        <source>このファイルは読み込めません</source>
        <translation>This file cannot be opened.</translation>
    </message>
    <message>
        <source>ロードに失敗しました</source>
        <translation>Loading failed.</translation>
    </message>
    <message>
        <source>セーブに失敗しました</source>
        <translation>Saving failed.</translation>
    </message>
    <message>
        <source>このパズルはパネルを配ることができません</source>
        <translation>The panels of this puzzle cannot be dealt.</translation>
    </message>
    <message>
        <source>ファイル %1 を読み込めません<byte value="xd"/>
(%2)<byte value="xd"/>
このファイルは上書きせずにそのままにします</source>
        <translation>The file %1 cannot be read<byte value="xd"/>
(%2)<byte value="xd"/>
It is left as it is and not written over.</translation>
    </message>
    <message>
        <source>フォルダ %1 に作業ファイルを書き込めません<byte value="xd"/>
(%2)<byte value="xd"/>
作業ファイルは %3 に置いて続けます</source>
        <translation>Working files cannot be written in the folder %1<byte value="xd"/>
(%2)<byte value="xd"/>
They will be kept in %3 instead.</translation>
    </message>
    <message>
        <source>進行中のゲームまたは記録を保存できませんでした<byte value="xd"/>
%1</source>
        <translation>The game in progress or the record could not be saved.<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>パスにパズルファイルへ保存できない文字が含まれているため、このファイルは使えません</source>
        <translation>This file cannot be used: its path has characters that a puzzle file cannot store.</translation>
    </message>
    <message>
        <source>Ver:</source>
        <translation>Version </translation>
    </message>
    <message>
        <source>変更を保存しますか?</source>
        <translation>Save your changes?</translation>
    </message>
    <message>
        <source>%1時間%2分%3秒</source>
        <translation>%1 h %2 min %3 s</translation>
    </message>
    <message>
        <source>%1分%2秒</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>%1秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>経過時間: %1</source>
        <translation>Time played: %1</translation>
    </message>
    <message>
        <source>手数: %1</source>
        <translation>Moves: %1</translation>
    </message>
    <message>
        <source>最短時間: %1  最少手数: %2  完成回数: %3</source>
        <translation>Best time: %1  Fewest moves: %2  Completed: %3</translation>
    </message>
</context>
<context>
    <name>tess::PuzzleEditor</name>
    <message>
        <source>パネル数を変えたため、？パネルと接合を解除しました（Ctrl+Zで戻せます）</source>
        <translation>The number of panels changed, so the blind and glued panels were cleared (Ctrl+Z brings them back).</translation>
    </message>
</context>
<context>
    <name>tess::PuzzleMenu</name>
    <message>
        <source>あり</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>No</translation>
    </message>
    <message>
        <source>する</source>
        <translation>On</translation>
    </message>
    <message>
        <source>しない</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>可</source>
        <translation>Allowed</translation>
    </message>
    <message>
        <source>不可</source>
        <translation>Locked</translation>
    </message>
    <message>
        <source>ピース&#x3000;&#x3000;:%1 x %2</source>
        <translation>Panels  : %1 x %2</translation>
    </message>
    <message>
        <source>完成図表示:</source>
        <translation>Preview : </translation>
    </message>
    <message>
        <source>パネル結合:</source>
        <translation>Joining : </translation>
    </message>
    <message>
        <source>メッセージ:</source>
        <translation>Message : </translation>
    </message>
    <message>
        <source>編集&#x3000;&#x3000;&#x3000;:</source>
        <translation>Editing : </translation>
    </message>
</context>
<context>
    <name>tess::PuzzleSettings</name>
    <message>
        <source>テキストを編集してください</source>
        <translation>Write your message here</translation>
    </message>
</context>
<context>
    <name>tess::QtDialogs</name>
    <message>
        <source>フォルダ</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>%1 ファイル</source>
        <translation>%1 File</translation>
    </message>
    <message>
        <source>yyyy/MM/dd H:mm</source>
        <translation>yyyy-MM-dd HH:mm</translation>
    </message>
</context>
<context>
    <name>tess::QtHelp</name>
    <message>
        <source>ヘルプ - Tessarune</source>
        <translation>Help - Tessarune</translation>
    </message>
    <message>
        <source>ヘルプファイルを開けませんでした: </source>
        <translation>Could not open the help file: </translation>
    </message>
    <message>
        <source>見つかりません</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>検索(&amp;F):</source>
        <translation>&amp;Find:</translation>
    </message>
    <message>
        <source>次を検索(&amp;N)</source>
        <translation>Find &amp;next</translation>
    </message>
</context>
<context>
    <name>tess::QtMessageBoxes</name>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>

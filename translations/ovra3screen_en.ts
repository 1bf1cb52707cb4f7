<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>ovra::AboutDialog</name>
    <message>
        <source>关于Ovra2Screen</source>
        <translation>About Ovra2Screen</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ovra3Screen 版本%1     </source>
        <translation>Ovra3Screen version %1     </translation>
    </message>
    <message>
        <source>CNC 操作屏幕设计器 (Qt %1)</source>
        <translation>CNC operator screen designer (Qt %1)</translation>
    </message>
</context>
<context>
    <name>ovra::AutoRecovery</name>
    <message>
        <source>上次运行没有正常结束。是否恢复“%1”中未保存的更改?</source>
        <translation>The last session did not end normally. Restore the unsaved changes to “%1”?</translation>
    </message>
</context>
<context>
    <name>ovra::BitmapBrowser</name>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Image Files(*.*) (*)</source>
        <translation>Image Files(*.*) (*)</translation>
    </message>
    <message>
        <source>请先保存屏幕集: 图片要放在屏幕集旁边的 Bitmaps 文件夹中.</source>
        <translation>Please save the screen set first: pictures go in the Bitmaps folder next to the screen set.</translation>
    </message>
    <message>
        <source>%1 不在屏幕集的 Bitmaps 文件夹中.
要把它复制到 %2 吗?</source>
        <translation>%1 is not in the screen set&apos;s Bitmaps folder.
Copy it to %2?</translation>
    </message>
    <message>
        <source>无法创建文件夹 %1.</source>
        <translation>Cannot create the folder %1.</translation>
    </message>
    <message>
        <source>无法复制 %1 到 %2.
%3</source>
        <translation>Cannot copy %1 to %2.
%3</translation>
    </message>
</context>
<context>
    <name>ovra::BitmapSelectDialog</name>
    <message>
        <source>相对路径为 C:\Ovra3\位图:</source>
        <translation>Path relative to C:\Ovra3\Bitmaps:</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>图像是位图的原始大小</source>
        <translation>Image is the bitmap&apos;s original size</translation>
    </message>
    <message>
        <source>选择位图</source>
        <translation>Select Bitmap</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ovra::ButtonSettingsDialog</name>
    <message>
        <source>这按钮将调用以下功能:</source>
        <translation>This button calls the following function:</translation>
    </message>
    <message>
        <source>OEM代码</source>
        <translation>OEM code</translation>
    </message>
    <message>
        <source>G代码/VB程序</source>
        <translation>G-code / VB script</translation>
    </message>
    <message>
        <source>按钮名称</source>
        <translation>Button name</translation>
    </message>
    <message>
        <source>扫描键码</source>
        <translation>Scan code</translation>
    </message>
    <message>
        <source>的按钮位图</source>
        <translation>Button bitmap</translation>
    </message>
    <message>
        <source>运行</source>
        <translation>Cycle Start</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Feed Hold</translation>
    </message>
    <message>
        <source>后退</source>
        <translation>Rewind</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>单一</source>
        <translation>Single Step</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>编辑文件</source>
        <translation>Edit File</translation>
    </message>
    <message>
        <source>所有轴为零</source>
        <translation>Zero All Axes</translation>
    </message>
    <message>
        <source>零X</source>
        <translation>Zero X</translation>
    </message>
    <message>
        <source>零Y    </source>
        <translation>Zero Y    </translation>
    </message>
    <message>
        <source>零Z    </source>
        <translation>Zero Z    </translation>
    </message>
    <message>
        <source>零A    </source>
        <translation>Zero A    </translation>
    </message>
    <message>
        <source>零B    </source>
        <translation>Zero B    </translation>
    </message>
    <message>
        <source>零C    </source>
        <translation>Zero C    </translation>
    </message>
    <message>
        <source>复位FeedOV</source>
        <translation>Reset FeedOV</translation>
    </message>
    <message>
        <source>估计工作</source>
        <translation>Estimate Job</translation>
    </message>
    <message>
        <source>设置下一Exec</source>
        <translation>Set Next Exec</translation>
    </message>
    <message>
        <source>转到零</source>
        <translation>Go To Zero</translation>
    </message>
    <message>
        <source>显示机床坐标系</source>
        <translation>Show Machine Coordinates</translation>
    </message>
    <message>
        <source>显示当前的位置.</source>
        <translation>Show Current Position.</translation>
    </message>
    <message>
        <source>验证位置</source>
        <translation>Verify Position</translation>
    </message>
    <message>
        <source>复位</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>首X</source>
        <translation>Home X</translation>
    </message>
    <message>
        <source>首Y</source>
        <translation>Home Y</translation>
    </message>
    <message>
        <source>首Z</source>
        <translation>Home Z</translation>
    </message>
    <message>
        <source>首A</source>
        <translation>Home A</translation>
    </message>
    <message>
        <source>首B</source>
        <translation>Home B</translation>
    </message>
    <message>
        <source>首C</source>
        <translation>Home C</translation>
    </message>
    <message>
        <source>摇杆切换</source>
        <translation>Joystick Toggle</translation>
    </message>
    <message>
        <source>SoftLimits切换</source>
        <translation>SoftLimits Toggle</translation>
    </message>
    <message>
        <source>半径跟踪切换</source>
        <translation>Radius Tracking Toggle</translation>
    </message>
    <message>
        <source>滚轮切换</source>
        <translation>Jog Wheel Toggle</translation>
    </message>
    <message>
        <source>Oem代码</source>
        <translation>OEM Code</translation>
    </message>
    <message>
        <source>运行G代码</source>
        <translation>Run G-code</translation>
    </message>
    <message>
        <source>运行VB程序</source>
        <translation>Run VB Script</translation>
    </message>
    <message>
        <source>设置按钮</source>
        <translation>Button Settings</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>按钮将是位图的原始大小</source>
        <translation>Button is the bitmap&apos;s original size</translation>
    </message>
    <message>
        <source>相对路径为 C:\Ovra3\位图:</source>
        <translation>Path relative to C:\Ovra3\Bitmaps:</translation>
    </message>
    <message>
        <source>设置热键</source>
        <translation>Set Hot Key</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>G-Code must not be more than one line 
or end with an &lt;Enter&gt;</source>
        <translation>G-Code must not be more than one line 
or end with an &lt;Enter&gt;</translation>
    </message>
    <message>
        <source>You have entered GCode/VBScript but have not checked either of these options
so the code will be ignored</source>
        <translation>You have entered GCode/VBScript but have not checked either of these options
so the code will be ignored</translation>
    </message>
    <message>
        <source>Button &apos;%1&apos;</source>
        <translation>Button &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Bitmap button &apos;%1&apos;</source>
        <translation>Bitmap button &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>ovra::CodePageMenu</name>
    <message>
        <source>编码(&amp;C)</source>
        <translation>&amp;Code Page</translation>
    </message>
</context>
<context>
    <name>ovra::ColourSettingsDialog</name>
    <message>
        <source>DRO 背景(正常)</source>
        <translation>DRO background (normal)</translation>
    </message>
    <message>
        <source>DRO 背景(被选择)</source>
        <translation>DRO background (selected)</translation>
    </message>
    <message>
        <source>DRO 编号</source>
        <translation>DRO digits</translation>
    </message>
    <message>
        <source>标签文本</source>
        <translation>Label text</translation>
    </message>
    <message>
        <source>MDI 背景(正常)</source>
        <translation>MDI background (normal)</translation>
    </message>
    <message>
        <source>MDI 背景(被选择)</source>
        <translation>MDI background (selected)</translation>
    </message>
    <message>
        <source>MDI 文本</source>
        <translation>MDI text</translation>
    </message>
    <message>
        <source>屏幕背景</source>
        <translation>Screen background</translation>
    </message>
    <message>
        <source>G代码背景        </source>
        <translation>G-code background        </translation>
    </message>
    <message>
        <source>G代码文本</source>
        <translation>G-code text</translation>
    </message>
    <message>
        <source>颜色设置</source>
        <translation>Colour Settings</translation>
    </message>
    <message>
        <source>新定义</source>
        <translation>Redefine</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ovra::ControlSettingsLauncher</name>
    <message>
        <source>属性</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>The hotkey just set up duplicates another on:

%1
Function = %2 OEM code = %3 
at X = %4 Y = %5</source>
        <translation>The hotkey just set up duplicates another on:

%1
Function = %2 OEM code = %3 
at X = %4 Y = %5</translation>
    </message>
    <message>
        <source>Warning setting Hotkey</source>
        <translation>Warning setting Hotkey</translation>
    </message>
</context>
<context>
    <name>ovra::DesignView</name>
    <message>
        <source>移动</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>调整大小</source>
        <translation>Resize</translation>
    </message>
    <message>
        <source>解锁</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <source>锁定</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>检索关闭屏幕</source>
        <translation>Retrieve Off-Screen Controls</translation>
    </message>
    <message>
        <source>剪切</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
</context>
<context>
    <name>ovra::DialogButtons</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ovra::DocumentFiles</name>
    <message>
        <source>文件 %1 在打开或上次保存后已被其他程序更改.

是: 覆盖磁盘上的文件
否: 另存为其他文件
取消: 不保存</source>
        <translation>The file %1 has been changed by another program since it was opened or last saved.

Yes: overwrite the file on disk
No: save under another name
Cancel: do not save</translation>
    </message>
    <message>
        <source>文件 %1 已被其他程序更改.
是否重新载入?</source>
        <translation>The file %1 has been changed by another program.
Reload it?</translation>
    </message>
    <message>
        <source>全部文件(*.*) (*)</source>
        <translation>All Files(*.*) (*)</translation>
    </message>
    <message>
        <source>密码错误</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>是否要保存对%1的更改?</source>
        <translation>Save changes to %1?</translation>
    </message>
    <message>
        <source>未命名</source>
        <translation>Untitled</translation>
    </message>
</context>
<context>
    <name>ovra::DroSettingsDialog</name>
    <message>
        <source>显示和修改这个DRO的功能:</source>
        <translation>Shows and changes this DRO&apos;s function:</translation>
    </message>
    <message>
        <source>OEM代码</source>
        <translation>OEM code</translation>
    </message>
    <message>
        <source>格式字符串</source>
        <translation>Format string</translation>
    </message>
    <message>
        <source>DRO 分组</source>
        <translation>DRO group</translation>
    </message>
    <message>
        <source>扫描键码</source>
        <translation>Scan code</translation>
    </message>
    <message>
        <source>X位置</source>
        <translation>X Position</translation>
    </message>
    <message>
        <source>Y位置</source>
        <translation>Y Position</translation>
    </message>
    <message>
        <source>Z位置</source>
        <translation>Z Position</translation>
    </message>
    <message>
        <source>A位置</source>
        <translation>A Position</translation>
    </message>
    <message>
        <source>B位置</source>
        <translation>B Position</translation>
    </message>
    <message>
        <source>C位置</source>
        <translation>C Position</translation>
    </message>
    <message>
        <source>X速度      </source>
        <translation>X Velocity      </translation>
    </message>
    <message>
        <source>Y速度      </source>
        <translation>Y Velocity      </translation>
    </message>
    <message>
        <source>Z速度      </source>
        <translation>Z Velocity      </translation>
    </message>
    <message>
        <source>A速度      </source>
        <translation>A Velocity      </translation>
    </message>
    <message>
        <source>B速度      </source>
        <translation>B Velocity      </translation>
    </message>
    <message>
        <source>C速度      </source>
        <translation>C Velocity      </translation>
    </message>
    <message>
        <source>刀路速度 (Blended)</source>
        <translation>Path Velocity (Blended)</translation>
    </message>
    <message>
        <source>运行时间</source>
        <translation>Run Time</translation>
    </message>
    <message>
        <source>预计时间</source>
        <translation>Estimated Time</translation>
    </message>
    <message>
        <source>当前的G代码行</source>
        <translation>Current G-code Line</translation>
    </message>
    <message>
        <source>主轴转速</source>
        <translation>Spindle Speed</translation>
    </message>
    <message>
        <source>进给率</source>
        <translation>Feed Rate</translation>
    </message>
    <message>
        <source>G码模式</source>
        <translation>G-code Modes</translation>
    </message>
    <message>
        <source>距离模式</source>
        <translation>Distance Mode</translation>
    </message>
    <message>
        <source>进给倍率</source>
        <translation>Feed Override</translation>
    </message>
    <message>
        <source>当前刀具直径</source>
        <translation>Current Tool Diameter</translation>
    </message>
    <message>
        <source>当前刀具长度</source>
        <translation>Current Tool Length</translation>
    </message>
    <message>
        <source>当前刀具编号</source>
        <translation>Current Tool Number</translation>
    </message>
    <message>
        <source>A-轴范围</source>
        <translation>A-Axis Range</translation>
    </message>
    <message>
        <source>B-轴范围</source>
        <translation>B-Axis Range</translation>
    </message>
    <message>
        <source>C-轴范围</source>
        <translation>C-Axis Range</translation>
    </message>
    <message>
        <source>点动增量</source>
        <translation>Jog Increment</translation>
    </message>
    <message>
        <source>点动进给</source>
        <translation>Jog Feed</translation>
    </message>
    <message>
        <source>当前的X偏移</source>
        <translation>Current X Offset</translation>
    </message>
    <message>
        <source>当前的Y偏移</source>
        <translation>Current Y Offset</translation>
    </message>
    <message>
        <source>当前的Z偏移</source>
        <translation>Current Z Offset</translation>
    </message>
    <message>
        <source>当前的A偏移</source>
        <translation>Current A Offset</translation>
    </message>
    <message>
        <source>当前的B偏移</source>
        <translation>Current B Offset</translation>
    </message>
    <message>
        <source>当前的C偏移</source>
        <translation>Current C Offset</translation>
    </message>
    <message>
        <source>当前工具的长度,偏移</source>
        <translation>Current Tool Length Offset</translation>
    </message>
    <message>
        <source>队列深度</source>
        <translation>Queue Depth</translation>
    </message>
    <message>
        <source>DRO设置  DRO的输入和输出控制                     </source>
        <translation>DRO Settings  DRO input and output control                     </translation>
    </message>
    <message>
        <source>设置热键</source>
        <translation>Set Hot Key</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ovra::FrameCommands</name>
    <message>
        <source>打开(&amp;O).. </source>
        <translation>&amp;Open.. </translation>
    </message>
    <message>
        <source>打开现有文档
打开布局</source>
        <translation>Open an existing document
Open Layout</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>另存为(&amp;A)..</source>
        <translation>Save &amp;As..</translation>
    </message>
    <message>
        <source>新建(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>关于Ovra2Screen(&amp;A)...</source>
        <translation>&amp;About Ovra2Screen...</translation>
    </message>
    <message>
        <source>剪切(&amp;T)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>复制(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>粘贴(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>原样粘贴(&amp;E)</source>
        <translation>Paste &amp;Exactly</translation>
    </message>
    <message>
        <source>位图至上页(&amp;B)</source>
        <translation>&amp;Bitmaps To Top</translation>
    </message>
    <message>
        <source>清除鼠标的锁定</source>
        <translation>Clear Mouse Locks</translation>
    </message>
    <message>
        <source>鼠标锁定所有选择</source>
        <translation>Mouse Lock All Selected</translation>
    </message>
    <message>
        <source>检索关闭屏幕</source>
        <translation>Retrieve Off-Screen Controls</translation>
    </message>
    <message>
        <source>屏幕号码..</source>
        <translation>Screen Number..</translation>
    </message>
    <message>
        <source>工具栏(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>状态栏(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>控制栏</source>
        <translation>Control Bar</translation>
    </message>
    <message>
        <source>显示或隐藏Ovra3控制栏
切换Ovra3控制栏</source>
        <translation>Show or hide the Ovra3 control bar
Toggle Ovra3 Control Bar</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>实际大小</source>
        <translation>Actual Size</translation>
    </message>
    <message>
        <source>显示网格</source>
        <translation>Show Grid</translation>
    </message>
    <message>
        <source>对齐参考线</source>
        <translation>Snap to Guides</translation>
    </message>
    <message>
        <source>属性…</source>
        <translation>Properties…</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>置于顶层</source>
        <translation>Bring to Front</translation>
    </message>
    <message>
        <source>置于底层</source>
        <translation>Send to Back</translation>
    </message>
    <message>
        <source>对齐网格</source>
        <translation>Snap to Grid</translation>
    </message>
    <message>
        <source>编辑#%1屏幕</source>
        <translation>Edit Screen #%1</translation>
    </message>
    <message>
        <source>选择#%1窗口
编辑#%1屏幕</source>
        <translation>Select window #%1
Edit Screen #%1</translation>
    </message>
    <message>
        <source>编辑persistent控件</source>
        <translation>Edit Persistent Controls</translation>
    </message>
    <message>
        <source>Persistant控件
编辑persistent控件</source>
        <translation>Persistant controls
Edit Persistent Controls</translation>
    </message>
    <message>
        <source>对齐控件到最后选定控件的顶部位置
向最后选择的控件顶部对齐</source>
        <translation>Align controls to the top of the last selected control
Align Tops to Last Selected</translation>
    </message>
    <message>
        <source>对齐控件到最后选定控件的Y底部位置
向最后选择的控件Y底部对齐</source>
        <translation>Align controls to the bottom of the last selected control
Align Bottoms to Last Selected</translation>
    </message>
    <message>
        <source>对齐控件到最后选定的控件的X左部位置
向最后选择的控件X左部对齐</source>
        <translation>Align controls to the left of the last selected control
Align Lefts to Last Selected</translation>
    </message>
    <message>
        <source>对齐控件到最后选定控件的右部位置
向最后选择的控件右部对齐</source>
        <translation>Align controls to the right of the last selected control
Align Rights to Last Selected</translation>
    </message>
    <message>
        <source>匹配垂直大小
匹配到最后选定的高度</source>
        <translation>Match vertical size
Match Height of Last Selected</translation>
    </message>
    <message>
        <source>匹配水平大小
匹配到最后选定的宽度</source>
        <translation>Match horizontal size
Match Width of Last Selected</translation>
    </message>
    <message>
        <source>在水平方向展开所选择控件
在水平方向展开所选择控件</source>
        <translation>Spread the selected controls horizontally
Spread Horizontally</translation>
    </message>
    <message>
        <source>在垂直方向展开所选择控件
在垂直方向展开所选择控件</source>
        <translation>Spread the selected controls vertically
Spread Vertically</translation>
    </message>
    <message>
        <source>设置选定的控件组
设置&quot;制表符组&quot;</source>
        <translation>Set the group of the selected controls
Set &quot;Tab Group&quot;</translation>
    </message>
    <message>
        <source>设置屏幕颜色
定义屏幕颜色</source>
        <translation>Set the screen colours
Define Screen Colours</translation>
    </message>
    <message>
        <source>试运行</source>
        <translation>Trial Run</translation>
    </message>
    <message>
        <source>让画面集在模拟机床上运行
试运行</source>
        <translation>Run the screen set against a simulated machine
Trial Run</translation>
    </message>
    <message>
        <source>缩放到屏幕尺寸…</source>
        <translation>Scale to Screen Size…</translation>
    </message>
    <message>
        <source>把每个屏幕的全部控件缩放到另一个屏幕尺寸
缩放到屏幕尺寸</source>
        <translation>Scale every control of every screen to another screen size
Scale to Screen Size</translation>
    </message>
    <message>
        <source>从模板新建…</source>
        <translation>New from Template…</translation>
    </message>
    <message>
        <source>从内置的或自己的模板开始一个未命名的画面集
从模板新建</source>
        <translation>Start an untitled screen set from a built-in or your own template
New from Template</translation>
    </message>
    <message>
        <source>导入屏幕…</source>
        <translation>Import Screens…</translation>
    </message>
    <message>
        <source>把另一个屏幕集的屏幕导入到这个屏幕集
导入屏幕</source>
        <translation>Import screens of another screen set into this one
Import Screens</translation>
    </message>
    <message>
        <source>用户手册</source>
        <translation>User Manual</translation>
    </message>
    <message>
        <source>打开用户手册, 在鼠标所指之处按 F1 则打开讲它的那一节
用户手册</source>
        <translation>Open the user manual; F1 over something opens the section about it
User Manual</translation>
    </message>
</context>
<context>
    <name>ovra::GcodeListSettingsDialog</name>
    <message>
        <source>行号:</source>
        <translation>Number of lines:</translation>
    </message>
    <message>
        <source>G代码列表设置</source>
        <translation>G-code List Settings</translation>
    </message>
</context>
<context>
    <name>ovra::GroupNumberDialog</name>
    <message>
        <source>分组号码</source>
        <translation>Group Number</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ovra::HotKeyCaptureDialog</name>
    <message>
        <source>设置热键</source>
        <translation>Set Hot Key</translation>
    </message>
    <message>
        <source>请按想要设定的按键</source>
        <translation>Press the key to set</translation>
    </message>
</context>
<context>
    <name>ovra::ImportScreensDialog</name>
    <message>
        <source>导入屏幕</source>
        <translation>Import Screens</translation>
    </message>
    <message>
        <source>屏幕</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>控件</source>
        <translation>Controls</translation>
    </message>
    <message>
        <source>导入为</source>
        <translation>Import as</translation>
    </message>
    <message>
        <source>勾选要导入的屏幕, 并为每个屏幕选择它在本屏幕集中的号码:</source>
        <translation>Tick the screens to import and choose the number each takes in this screen set:</translation>
    </message>
    <message>
        <source>persistent控件</source>
        <translation>Persistent controls</translation>
    </message>
    <message>
        <source>屏幕 %1</source>
        <translation>Screen %1</translation>
    </message>
    <message>
        <source>%1 (空)</source>
        <translation>%1 (empty)</translation>
    </message>
    <message>
        <source>%1 (已有 %2 个控件)</source>
        <translation>%1 (holds %2 controls)</translation>
    </message>
    <message>
        <source>%1 已有 %2 个控件.

是: 替换这些控件
否: 合并, 导入的控件放在它们上面
取消: 返回选择</source>
        <translation>%1 already holds %2 controls.

Yes: replace these controls
No: merge, with the imported controls on top of them
Cancel: back to the choice</translation>
    </message>
    <message>
        <source>请勾选要导入的屏幕.</source>
        <translation>Tick the screens to import.</translation>
    </message>
</context>
<context>
    <name>ovra::IntegerEdit</name>
    <message>
        <source>请输入一个整数.</source>
        <translation>Please enter an integer.</translation>
    </message>
</context>
<context>
    <name>ovra::JoystickSettingsDialog</name>
    <message>
        <source>水平轴的运动</source>
        <translation>Horizontal motion axis</translation>
    </message>
    <message>
        <source>垂直轴的运动</source>
        <translation>Vertical motion axis</translation>
    </message>
    <message>
        <source>X 轴</source>
        <translation>X axis</translation>
    </message>
    <message>
        <source>Y 轴</source>
        <translation>Y axis</translation>
    </message>
    <message>
        <source>Z 轴</source>
        <translation>Z axis</translation>
    </message>
    <message>
        <source>A 轴</source>
        <translation>A axis</translation>
    </message>
    <message>
        <source>B 轴</source>
        <translation>B axis</translation>
    </message>
    <message>
        <source>C 轴</source>
        <translation>C axis</translation>
    </message>
    <message>
        <source>摇杆设置</source>
        <translation>Joystick Settings</translation>
    </message>
</context>
<context>
    <name>ovra::KindRegistry</name>
    <message>
        <source>位图</source>
        <translation>Bitmap</translation>
    </message>
    <message>
        <source>按钮</source>
        <translation>Button</translation>
    </message>
    <message>
        <source>位图按钮</source>
        <translation>Bitmap Button</translation>
    </message>
    <message>
        <source>DRO</source>
        <translation>DRO</translation>
    </message>
    <message>
        <source>G代码列表</source>
        <translation>G-code List</translation>
    </message>
    <message>
        <source>摇杆</source>
        <translation>Joystick</translation>
    </message>
    <message>
        <source>标签</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>LED灯</source>
        <translation>LED</translation>
    </message>
    <message>
        <source>MDI 行</source>
        <translation>MDI Line</translation>
    </message>
    <message>
        <source>刀路</source>
        <translation>Toolpath</translation>
    </message>
</context>
<context>
    <name>ovra::LabelSettingsDialog</name>
    <message>
        <source>标签文本:</source>
        <translation>Label text:</translation>
    </message>
    <message>
        <source>设置符号标签</source>
        <translation>Label Settings</translation>
    </message>
</context>
<context>
    <name>ovra::LanguageMenu</name>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>界面语言将在下次启动时更改.</source>
        <translation>The interface language changes at the next start.</translation>
    </message>
</context>
<context>
    <name>ovra::LedSettingsDialog</name>
    <message>
        <source>信号</source>
        <translation>Signal</translation>
    </message>
    <message>
        <source>指示灯处于活动状态时将会显示:</source>
        <translation>The LED shows:</translation>
    </message>
    <message>
        <source>活动时指示灯闪烁状态</source>
        <translation>LED flashes when active</translation>
    </message>
    <message>
        <source>红/绿LED</source>
        <translation>Red/green LED</translation>
    </message>
    <message>
        <source>OEM代码</source>
        <translation>OEM code</translation>
    </message>
    <message>
        <source>急停</source>
        <translation>Emergency</translation>
    </message>
    <message>
        <source>英文</source>
        <translation>Inch</translation>
    </message>
    <message>
        <source>公制</source>
        <translation>Metric</translation>
    </message>
    <message>
        <source>空闲</source>
        <translation>Idle</translation>
    </message>
    <message>
        <source>运行</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>ToolChg</source>
        <translation>ToolChg</translation>
    </message>
    <message>
        <source>XRef</source>
        <translation>XRef</translation>
    </message>
    <message>
        <source>YRef</source>
        <translation>YRef</translation>
    </message>
    <message>
        <source>ZRef</source>
        <translation>ZRef</translation>
    </message>
    <message>
        <source>ARef</source>
        <translation>ARef</translation>
    </message>
    <message>
        <source>BRef</source>
        <translation>BRef</translation>
    </message>
    <message>
        <source>CRef</source>
        <translation>CRef</translation>
    </message>
    <message>
        <source>Dwell</source>
        <translation>Dwell</translation>
    </message>
    <message>
        <source>摇杆</source>
        <translation>Joystick</translation>
    </message>
    <message>
        <source>SoftLimit</source>
        <translation>SoftLimit</translation>
    </message>
    <message>
        <source>机床坐标</source>
        <translation>Machine Coords</translation>
    </message>
    <message>
        <source>CV 模式</source>
        <translation>CV Mode</translation>
    </message>
    <message>
        <source>原点偏移</source>
        <translation>Origin Offset</translation>
    </message>
    <message>
        <source>点动增量</source>
        <translation>Jog Increment</translation>
    </message>
    <message>
        <source>点动绝对值</source>
        <translation>Jog Absolute</translation>
    </message>
    <message>
        <source>Active1</source>
        <translation>Active1</translation>
    </message>
    <message>
        <source>Active2</source>
        <translation>Active2</translation>
    </message>
    <message>
        <source>Active3</source>
        <translation>Active3</translation>
    </message>
    <message>
        <source>Active4</source>
        <translation>Active4</translation>
    </message>
    <message>
        <source>数字化</source>
        <translation>Digitize</translation>
    </message>
    <message>
        <source>指数</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>LimitOV</source>
        <translation>LimitOV</translation>
    </message>
    <message>
        <source>X++</source>
        <translation>X++</translation>
    </message>
    <message>
        <source>X--</source>
        <translation>X--</translation>
    </message>
    <message>
        <source>XHome</source>
        <translation>XHome</translation>
    </message>
    <message>
        <source>Y++</source>
        <translation>Y++</translation>
    </message>
    <message>
        <source>Y--</source>
        <translation>Y--</translation>
    </message>
    <message>
        <source>YHome</source>
        <translation>YHome</translation>
    </message>
    <message>
        <source>Z++</source>
        <translation>Z++</translation>
    </message>
    <message>
        <source>Z--</source>
        <translation>Z--</translation>
    </message>
    <message>
        <source>ZHome</source>
        <translation>ZHome</translation>
    </message>
    <message>
        <source>A++</source>
        <translation>A++</translation>
    </message>
    <message>
        <source>A--</source>
        <translation>A--</translation>
    </message>
    <message>
        <source>AHome</source>
        <translation>AHome</translation>
    </message>
    <message>
        <source>B++</source>
        <translation>B++</translation>
    </message>
    <message>
        <source>B--</source>
        <translation>B--</translation>
    </message>
    <message>
        <source>BHome</source>
        <translation>BHome</translation>
    </message>
    <message>
        <source>C++</source>
        <translation>C++</translation>
    </message>
    <message>
        <source>C--</source>
        <translation>C--</translation>
    </message>
    <message>
        <source>CHome</source>
        <translation>CHome</translation>
    </message>
    <message>
        <source>Enable1</source>
        <translation>Enable1</translation>
    </message>
    <message>
        <source>Enable2</source>
        <translation>Enable2</translation>
    </message>
    <message>
        <source>Enable3</source>
        <translation>Enable3</translation>
    </message>
    <message>
        <source>Enable4</source>
        <translation>Enable4</translation>
    </message>
    <message>
        <source>Enable5</source>
        <translation>Enable5</translation>
    </message>
    <message>
        <source>Enable6</source>
        <translation>Enable6</translation>
    </message>
    <message>
        <source>Extern1</source>
        <translation>Extern1</translation>
    </message>
    <message>
        <source>Extern2</source>
        <translation>Extern2</translation>
    </message>
    <message>
        <source>Extern3</source>
        <translation>Extern3</translation>
    </message>
    <message>
        <source>条件</source>
        <translation>Conditions</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <source>绿色</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>红色</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>黄色</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>LED 设置</source>
        <translation>LED Settings</translation>
    </message>
    <message>
        <source>when its signal is active.</source>
        <translation>when its signal is active.</translation>
    </message>
</context>
<context>
    <name>ovra::LockKeyIndicators</name>
    <message>
        <source>此平台无法读取锁定键状态</source>
        <translation>This platform cannot read the state of the lock keys</translation>
    </message>
</context>
<context>
    <name>ovra::MachineLogView</name>
    <message>
        <source>（%1 条较早的记录已不在机器的日志中）</source>
        <translation>(%1 earlier entries are no longer in the machine&apos;s log)</translation>
    </message>
    <message>
        <source>第 %1 行</source>
        <translation>line %1</translation>
    </message>
</context>
<context>
    <name>ovra::MachinePanel</name>
    <message>
        <source>载入G代码…</source>
        <translation>Load G-code…</translation>
    </message>
    <message>
        <source>数值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>OEM 表</source>
        <translation>OEM tables</translation>
    </message>
    <message>
        <source>运行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>进给保持</source>
        <translation>Feed hold</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>单段</source>
        <translation>Single block</translation>
    </message>
    <message>
        <source>复位</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>倒回</source>
        <translation>Rewind</translation>
    </message>
    <message>
        <source>时间倍速:</source>
        <translation>Speed of time:</translation>
    </message>
    <message>
        <source>%1×</source>
        <translation>%1×</translation>
    </message>
    <message>
        <source>到结束</source>
        <translation>To the end</translation>
    </message>
    <message>
        <source>不等待，一直运行到程序结束或停下</source>
        <translation>Run without waiting until the program ends or stops</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>屏幕集保存后才能保存 OEM 表</source>
        <translation>The OEM tables can be saved once the screen set is saved</translation>
    </message>
    <message>
        <source>OEM 表已保存到 %1</source>
        <translation>OEM tables saved to %1</translation>
    </message>
    <message>
        <source>载入G代码</source>
        <translation>Load G-code</translation>
    </message>
    <message>
        <source>G代码 (*.nc *.ngc *.tap *.cnc *.gcode *.txt);;所有文件 (*)</source>
        <translation>G-code (*.nc *.ngc *.tap *.cnc *.gcode *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>载入 %1</source>
        <translation>Loading %1</translation>
    </message>
    <message>
        <source>空闲</source>
        <translation>Idle</translation>
    </message>
    <message>
        <source>运行中</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>点动</source>
        <translation>Jogging</translation>
    </message>
    <message>
        <source>回零点</source>
        <translation>Going to zero</translation>
    </message>
    <message>
        <source>回参考点</source>
        <translation>Homing</translation>
    </message>
    <message>
        <source>%1，第 %2 行</source>
        <translation>%1, line %2</translation>
    </message>
</context>
<context>
    <name>ovra::MachineReadoutModel</name>
    <message>
        <source>LED</source>
        <translation>LED</translation>
    </message>
    <message>
        <source>DRO</source>
        <translation>DRO</translation>
    </message>
    <message>
        <source>亮</source>
        <translation>on</translation>
    </message>
    <message>
        <source>灭</source>
        <translation>off</translation>
    </message>
    <message>
        <source>种类</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>数值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>代码</source>
        <translation>Code</translation>
    </message>
</context>
<context>
    <name>ovra::MainWindow</name>
    <message>
        <source>准备</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>撤销 %1</source>
        <translation>Undo %1</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做 %1</source>
        <translation>Redo %1</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>最近文件</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>视图(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>工具栏</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>运行(&amp;R)</source>
        <translation>&amp;Run</translation>
    </message>
</context>
<context>
    <name>ovra::ManualWindow</name>
    <message>
        <source>用户手册</source>
        <translation>User Manual</translation>
    </message>
    <message>
        <source>后退</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>前进</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>目录</source>
        <translation>Contents</translation>
    </message>
</context>
<context>
    <name>ovra::MdiSettingsDialog</name>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>设置MDI</source>
        <translation>MDI Settings</translation>
    </message>
</context>
<context>
    <name>ovra::OemTablesEditor</name>
    <message>
        <source>OEM DRO 码</source>
        <translation>OEM DRO code</translation>
    </message>
    <message>
        <source>初始值</source>
        <translation>Initial value</translation>
    </message>
    <message>
        <source>OEM LED 码</source>
        <translation>OEM LED code</translation>
    </message>
    <message>
        <source>初始点亮</source>
        <translation>Lit at start</translation>
    </message>
    <message>
        <source>OEM 按钮码</source>
        <translation>OEM button code</translation>
    </message>
    <message>
        <source>动作</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>目标</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>数值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>画面号、LED 信号号、OEM LED 码或 OEM DRO 码</source>
        <translation>Screen number, LED signal number, OEM LED code or OEM DRO code</translation>
    </message>
    <message>
        <source>设置 OEM DRO 时写入的值</source>
        <translation>The value written when setting an OEM DRO</translation>
    </message>
    <message>
        <source>OEM DRO</source>
        <translation>OEM DRO</translation>
    </message>
    <message>
        <source>OEM LED</source>
        <translation>OEM LED</translation>
    </message>
    <message>
        <source>OEM 按钮</source>
        <translation>OEM buttons</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>无动作</source>
        <translation>Nothing</translation>
    </message>
    <message>
        <source>切换画面</source>
        <translation>Switch screen</translation>
    </message>
    <message>
        <source>切换信号</source>
        <translation>Toggle signal</translation>
    </message>
    <message>
        <source>切换 OEM LED</source>
        <translation>Toggle OEM LED</translation>
    </message>
    <message>
        <source>设置 OEM DRO</source>
        <translation>Set OEM DRO</translation>
    </message>
    <message>
        <source>这个码在下面的行中再次出现，本行不起作用</source>
        <translation>This code appears again on a row below; this row has no effect</translation>
    </message>
</context>
<context>
    <name>ovra::OutlineDock</name>
    <message>
        <source>控件列表</source>
        <translation>Controls</translation>
    </message>
    <message>
        <source>筛选</source>
        <translation>Filter</translation>
    </message>
</context>
<context>
    <name>ovra::OutlineModel</name>
    <message>
        <source>persistent控件</source>
        <translation>Persistent controls</translation>
    </message>
    <message>
        <source>未知控件 %1</source>
        <translation>Unknown control %1</translation>
    </message>
    <message>
        <source>锁定</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>解锁</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <source>控件</source>
        <translation>Control</translation>
    </message>
</context>
<context>
    <name>ovra::PageDialog</name>
    <message>
        <source>选择页面</source>
        <translation>Select Page</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>设置页码</source>
        <translation>Set page number</translation>
    </message>
</context>
<context>
    <name>ovra::PaletteWindow</name>
    <message>
        <source>Ovra3控制栏</source>
        <translation>Ovra3 Control Bar</translation>
    </message>
</context>
<context>
    <name>ovra::PasswordDialog</name>
    <message>
        <source>显示密码</source>
        <translation>Show password</translation>
    </message>
    <message>
        <source>密码保护!!</source>
        <translation>Password Protected!!</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>这个screenset是有密码保护.</source>
        <translation>This screenset is password protected.</translation>
    </message>
    <message>
        <source>请输入密码,然后点击确定.</source>
        <translation>Please enter the password, then click OK.</translation>
    </message>
    <message>
        <source>密码:</source>
        <translation>Password:</translation>
    </message>
</context>
<context>
    <name>ovra::PlacementTool</name>
    <message>
        <source>放置控件</source>
        <translation>Place Control</translation>
    </message>
</context>
<context>
    <name>ovra::PositionLockFields</name>
    <message>
        <source>左上X坐标:</source>
        <translation>Left X:</translation>
    </message>
    <message>
        <source>左上Y坐标:</source>
        <translation>Top Y:</translation>
    </message>
    <message>
        <source>宽度:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>高度:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>锁定控件</source>
        <translation>Lock control</translation>
    </message>
    <message>
        <source>启用输入</source>
        <translation>Enable Input</translation>
    </message>
    <message>
        <source>位置/大小</source>
        <translation>Position/Size</translation>
    </message>
</context>
<context>
    <name>ovra::ProblemsDock</name>
    <message>
        <source>问题</source>
        <translation>Problems</translation>
    </message>
    <message>
        <source>全部重新检查</source>
        <translation>Check All Again</translation>
    </message>
</context>
<context>
    <name>ovra::ProblemsModel</name>
    <message>
        <source>严重程度</source>
        <translation>Severity</translation>
    </message>
    <message>
        <source>代码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>控件</source>
        <translation>Control</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>ovra::PropertyField</name>
    <message>
        <source>多个值</source>
        <translation>Mixed</translation>
    </message>
</context>
<context>
    <name>ovra::PropertyPanel</name>
    <message>
        <source>属性</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>屏幕颜色…</source>
        <translation>Screen Colours…</translation>
    </message>
    <message>
        <source>屏幕</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>已选 %1 个控件</source>
        <translation>%1 controls selected</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>设置热键</source>
        <translation>Set Hot Key</translation>
    </message>
    <message>
        <source>属性: %1</source>
        <translation>Property: %1</translation>
    </message>
</context>
<context>
    <name>ovra::ScreenImport</name>
    <message>
        <source>导入屏幕</source>
        <translation>Import Screens</translation>
    </message>
    <message>
        <source>%1 中没有含控件的屏幕.</source>
        <translation>%1 has no screen with controls.</translation>
    </message>
    <message>
        <source>%1: %2 (%3)</source>
        <translation>%1: %2 (%3)</translation>
    </message>
    <message>
        <source>... 共 %1 处</source>
        <translation>... %1 in all</translation>
    </message>
    <message>
        <source>导入的屏幕用到图片, 它们要复制到屏幕集旁边的 Bitmaps 文件夹中, 所以要先保存屏幕集.
现在保存吗?</source>
        <translation>The imported screens use images, which are copied into the Bitmaps folder beside the screen set, so the screen set has to be saved first.
Save it now?</translation>
    </message>
    <message>
        <source>本屏幕集的 Bitmaps 文件夹中已有 %1, 但内容不同.

是: 用导入的图片替换它
否: 保留本屏幕集的图片
取消: 不导入</source>
        <translation>The Bitmaps folder of this screen set already holds %1, with other contents.

Yes: replace it with the imported image
No: keep this screen set&apos;s image
Cancel: import nothing</translation>
    </message>
    <message>
        <source>无法复制 %1 到 %2.
%3</source>
        <translation>Cannot copy %1 to %2.
%3</translation>
    </message>
    <message>
        <source>这些图片在导入的屏幕集的 Bitmaps 文件夹中找不到, 没有复制:
%1</source>
        <translation>These images are not in the Bitmaps folder of the imported screen set and were not copied:
%1</translation>
    </message>
    <message>
        <source>没有导入任何屏幕: 导入的屏幕集中这些控件的文字不能从 %1 转换过来.
%2

%3</source>
        <translation>No screen was imported: the texts of these controls of the imported screen set cannot be converted from %1.
%2

%3</translation>
    </message>
</context>
<context>
    <name>ovra::ScreenSetErrorText</name>
    <message>
        <source>意外的文件格式.</source>
        <translation>Unexpected file format.</translation>
    </message>
    <message>
        <source>无法打开文档.</source>
        <translation>Cannot open the document.</translation>
    </message>
    <message>
        <source>无法访问文件 %1.
%2</source>
        <translation>Cannot access the file %1.
%2</translation>
    </message>
    <message>
        <source>无法保存文档.
%1</source>
        <translation>Cannot save the document.
%1</translation>
    </message>
    <message>
        <source>无法保存文档.
%1
%2</source>
        <translation>Cannot save the document.
%1
%2</translation>
    </message>
</context>
<context>
    <name>ovra::ScreenSizeDialog</name>
    <message>
        <source>缩放到屏幕尺寸</source>
        <translation>Scale to Screen Size</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>屏幕尺寸</source>
        <translation>Screen Size</translation>
    </message>
    <message>
        <source>宽</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>高</source>
        <translation>Height</translation>
    </message>
</context>
<context>
    <name>ovra::ScreenSizeMenu</name>
    <message>
        <source>屏幕尺寸</source>
        <translation>Screen Size</translation>
    </message>
</context>
<context>
    <name>ovra::SettingsDialog</name>
    <message>
        <source>You have not checked &apos;OEM code&apos; so the code value will be ignored</source>
        <translation>You have not checked &apos;OEM code&apos; so the code value will be ignored</translation>
    </message>
    <message>
        <source>代码页 %1 无法保存这些字符: %2
请改用其他文字或选择其他编码.</source>
        <translation>Code page %1 cannot store these characters: %2
Please use other text or choose another code page.</translation>
    </message>
</context>
<context>
    <name>ovra::StarterCatalog</name>
    <message>
        <source>三轴铣床</source>
        <translation>Three-axis mill</translation>
    </message>
    <message>
        <source>两轴车床</source>
        <translation>Two-axis lathe</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>ovra::StarterCompanions</name>
    <message>
        <source>无法读取 %1</source>
        <translation>Cannot read %1</translation>
    </message>
    <message>
        <source>无法创建文件夹 %1</source>
        <translation>Cannot create the folder %1</translation>
    </message>
    <message>
        <source>无法写入 %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>画面集已保存, 但模板的文件没有全部复制到它旁边:
%1</source>
        <translation>The screen set was saved, but not all of the template&apos;s files were copied beside it:
%1</translation>
    </message>
    <message>
        <source>保存的画面集旁边已有这些文件, 内容与模板的不同:
%1

是: 用模板的文件替换它们
否: 保留现有的文件</source>
        <translation>These files already lie beside the saved screen set, with contents other than the template&apos;s:
%1

Yes: replace them with the template&apos;s files
No: keep the existing files</translation>
    </message>
</context>
<context>
    <name>ovra::StarterDialog</name>
    <message>
        <source>从模板新建</source>
        <translation>New from Template</translation>
    </message>
    <message>
        <source>你自己的模板放在这个文件夹里 (每个模板是一个画面集文件, 旁边可以有 Bitmaps 文件夹和 .simulation.json 文件):
%1</source>
        <translation>Your own templates go in this folder (each template is a screen set file, optionally with a Bitmaps folder and a .simulation.json file beside it):
%1</translation>
    </message>
    <message>
        <source>内置</source>
        <translation>Built-in</translation>
    </message>
    <message>
        <source>我的模板</source>
        <translation>My templates</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>没有找到模板.</source>
        <translation>No templates found.</translation>
    </message>
    <message>
        <source>无法读取模板 %1:
%2</source>
        <translation>Cannot read the template %1:
%2</translation>
    </message>
    <message>
        <source>屏幕尺寸: %1 × %2</source>
        <translation>Screen size: %1 × %2</translation>
    </message>
</context>
<context>
    <name>ovra::SurfaceIndicators</name>
    <message>
        <source>位置: %1, %2  大小: %3 x %4</source>
        <translation>Position: %1, %2  Size: %3 x %4</translation>
    </message>
    <message>
        <source>位置: -8888, -8888  大小: 8888 x 8888</source>
        <translation>Position: -8888, -8888  Size: 8888 x 8888</translation>
    </message>
    <message>
        <source>缩放: 800%</source>
        <translation>Zoom: 800%</translation>
    </message>
    <message>
        <source>当前屏幕: persistent控件</source>
        <translation>Current screen: persistent controls</translation>
    </message>
    <message>
        <source>当前屏幕: #%1</source>
        <translation>Current screen: #%1</translation>
    </message>
    <message>
        <source>缩放: %1%</source>
        <translation>Zoom: %1%</translation>
    </message>
</context>
<context>
    <name>ovra::ToolpathSettingsDialog</name>
    <message>
        <source>刀路的类型</source>
        <translation>Toolpath plane</translation>
    </message>
    <message>
        <source>X-Y</source>
        <translation>X-Y</translation>
    </message>
    <message>
        <source>X-Z</source>
        <translation>X-Z</translation>
    </message>
    <message>
        <source>Y-Z</source>
        <translation>Y-Z</translation>
    </message>
    <message>
        <source>自动 车床/铣床</source>
        <translation>Auto lathe/mill</translation>
    </message>
    <message>
        <source>设置刀路的类型</source>
        <translation>Toolpath Settings</translation>
    </message>
</context>
<context>
    <name>ovra::TrialRunWindow</name>
    <message>
        <source>试运行</source>
        <translation>Trial Run</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>结束试运行</source>
        <translation>End Trial</translation>
    </message>
    <message>
        <source>结束试运行 (F5, Esc)</source>
        <translation>End the trial run (F5, Esc)</translation>
    </message>
    <message>
        <source>机床</source>
        <translation>Machine</translation>
    </message>
</context>
<context>
    <name>ovra::UserManual</name>
    <message>
        <source>zh</source>
        <comment>the code of the language the user manual is opened in</comment>
        <translation>en</translation>
    </message>
    <message>
        <source>找不到用户手册。查找过以下位置:
%1</source>
        <translation>The user manual cannot be found. These places were searched:
%1</translation>
    </message>
</context>
</TS>
